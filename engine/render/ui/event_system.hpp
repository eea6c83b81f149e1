#pragma once

#include "engine/core/math.hpp"
#include "engine/runtime_local.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/scene.hpp"

namespace engine {

class Button;
class Input;

// The pointer as the UI reads it this frame: the first touch when there is one,
// otherwise the mouse with its primary button.
struct PointerState {
  Vec2 position;
  bool down = false;
  bool held = false;
  bool up = false;
  bool present = false;
};
PointerState ReadPointer(const Input& input);

// Delivers the pointer to the UI, once a frame (put one in the scene). The pointer is the
// first touch when there is one, otherwise the mouse with its primary button. The
// topmost UI under the pointer that takes presses (a button, or an image that is a
// raycast target, outside CanvasGroups without blocksRaycasts) gets it: when that is an
// interactable button or lies on one, that button is hovered; a press that begins on a button and is
// released over that same button clicks it (Button::Click). Runs on the frame's input
// whatever the time scale, so paused pages stay usable.
class EventSystem : public ComponentOf<EventSystem> {
public:
  static inline SingletonRef<EventSystem> main;

  // True while the pointer is over a UI image that takes presses or over a button, so
  // that board input can leave such presses alone.
  bool PointerOverUI() const { return overUi_; }
  static bool IsPointerOverUI() { return main && main->overUi_; }

  // The interactable button that gets a press at a screen point; null when none (or
  // when an image above the buttons takes it).
  static Button* ButtonAt(Vec2 screen);
  // Whether a press at a screen point goes to the UI (a button or an image that takes
  // presses), so that the board beneath must leave it alone.
  static bool UiAt(Vec2 screen);

protected:
  void OnCreate() override { main = this; }
  void OnUpdate() override;

private:
  Ref<Button> pressed_;
  Ref<Button> hovered_;
  bool overUi_ = false;
};

} // namespace engine
