#pragma once

#include "game/input/module.hpp"

#include "engine/core/math.hpp"
#include "engine/runtime_local.hpp"
#include "engine/scene/scene.hpp"

namespace engine {
class Camera;
}

namespace chipfall {

class Chip;

// Turns the pointer into swap requests: a press on a chip followed by a drag of more
// than 5 % of the screen height asks that chip to swap towards the drag. The pointer is
// the first touch while the input is a touch (the mobile path), else the primary mouse
// button. Whether the swap really happens is for the chip and the swap animation to
// decide.
class ControlAssistant : public engine::ComponentOf<ControlAssistant> {
public:
  static inline engine::SingletonRef<ControlAssistant> main;

  // A drag must be longer than this share of the screen height.
  static constexpr float dragThreshold = 0.05f;

  // The object under the pointer at the last pick, or none.
  engine::Ref<engine::SceneObject> hit;
  // Turns screen points into world points; the first live camera when left unset.
  engine::Ref<engine::Camera> controlCamera;
  // The chip under the pointer when the current press began. It is replaced only by a
  // press that begins over some collider and cleared only by a swap request, so a
  // released press that never reached the threshold lingers.
  engine::Ref<Chip> pressedChip;
  // Screen pixels, origin bottom-left.
  engine::Vec2 pressPoint;
  // Read the first touch instead of the mouse. A press switches it to the device that
  // made the press, unless the other one is pressed already: then the new press is
  // ignored, so a finger and the mouse at once never ask for two swaps.
  bool mobile = false;

  void MobileUpdate();
  void DecktopUpdate();
  // The chip under the pointer now, or none; overwrites hit only.
  Chip* GetChipFromTouch();

protected:
  void OnCreate() override;
  void OnUpdate() override;

private:
  // Follows a press of the other device (see mobile).
  void ChooseDevice();
  // The point query at a screen point: false when the UI takes a press there
  // (EventSystem::UiAt) or no collider lies there; otherwise
  // true, with chip the hit object's Chip (none for a cell or blocker).
  bool Pick(engine::Vec2 screen, Chip*& chip);
  // The drag step from the press point to the pointer's current position.
  void Drag(engine::Vec2 current);
};

} // namespace chipfall
