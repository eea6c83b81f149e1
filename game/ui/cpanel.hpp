#pragma once

#include "game/ui/module.hpp"

#include "engine/scene/scene.hpp"

#include <string>

namespace chipfall {

// One panel of the user interface (a page is a set of these). Showing or hiding plays
// the panel's clip on its object's Animation, stepped on unscaled time so that pages
// open and close while the game is paused.
//
// States: hidden (object inactive), showing (active, show clip running), shown (active,
// no clip), hiding (active, hide clip running until its end).
class CPanel : public engine::ComponentOf<CPanel> {
public:
  // Clip played when the panel is hidden; empty for none.
  std::string hide;
  // Clip played when the panel is shown; empty for none.
  std::string show;
  // Clip being played by the panel; empty when none.
  std::string currentClip;

  // Shows (true) or hides (false) the panel. Showing a panel whose object is active, or
  // hiding one whose object is inactive, does nothing.
  void SetActive(bool a);

  // Play time of the current clip, unscaled seconds.
  float ClipTime() const { return clipTime_; }

protected:
  void OnUpdate() override;

private:
  // One step of the current clip: adds the unscaled frame time (capped at the maximum
  // frame time), samples, and ends the clip at its length.
  void Advance();

  float clipTime_ = 0.0f;
};

} // namespace chipfall
