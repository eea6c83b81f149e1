#pragma once

#include "engine/scene/scene.hpp"

namespace chipfall::content {

// The back and pause keys on the window's pages. Back (Escape, Android's back button)
// opens the pause page during a level, closes the page on top elsewhere, and on the
// level list asks whether to quit; Pause (Space, P) opens and closes the pause page. A
// level in play when the program goes to the background waits on the pause page.
class BackKey : public engine::ComponentOf<BackKey> {
public:
  // Where there is nothing to quit to (a browser page), back on the level list does
  // nothing.
  bool canQuit = true;

  // What back does on the current page.
  void Back();
  void TogglePause();

protected:
  void OnUpdate() override;
};

} // namespace chipfall::content
