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

// Turns the pointer into swap requests: a press on a chip followed by a drag longer than
// the drag threshold asks that chip to swap towards the drag, and a tap on a chip
// chooses it, so that a tap on a neighbour then swaps the two. The pointer is
// the first touch while the input is a touch (the mobile path), else the primary mouse
// button. Whether the swap really happens is for the swapper (AnimationAssistant) to
// decide.
class ControlAssistant : public engine::ComponentOf<ControlAssistant> {
public:
  static inline engine::SingletonRef<ControlAssistant> main;

  // A drag must be longer than this share of the screen height; where a cell on screen
  // is no bigger than that, longer than cellShare of a cell instead: on a 12-wide board
  // at 540 x 960 a cell is 43 px, under 5 % of the height (48 px), and a one-cell drag
  // must still swap.
  static constexpr float dragThreshold = 0.05f;
  static constexpr float cellShare = 0.5f;

  // The object under the pointer at the last pick, or none.
  engine::Ref<engine::SceneObject> hit;
  // Turns screen points into world points; the first live camera when left unset.
  engine::Ref<engine::Camera> controlCamera;
  // The chip under the pointer when the last press over a collider began. It is replaced
  // only by a press that begins over some collider, cleared by a swap request and dropped
  // by a press the UI takes. A release keeps it, so that a press over empty space (a gap,
  // a hole, off the board) drags it, judged from its own pressPoint.
  engine::Ref<Chip> pressedChip;
  // Where pressedChip's press began; screen pixels, origin bottom-left.
  engine::Vec2 pressPoint;
  // The chip a tap chose, or none: a press on its neighbour swaps the two, a tap on
  // another chip chooses that one, a second tap on it lets it go.
  engine::Ref<Chip> chosenChip;
  // Shown over the chip held down or chosen, hidden otherwise; none leaves it out.
  engine::Ref<engine::SceneObject> highlight;
  // Read the first touch instead of the mouse. A press switches it to the device that
  // made the press, unless the other one is pressed already: then the new press is
  // ignored, so a finger and the mouse at once never ask for two swaps.
  bool mobile = false;

  void MobileUpdate();
  void DecktopUpdate();
  // The chip under the pointer now, or none (also where the UI takes the pointer);
  // overwrites hit only.
  Chip* GetChipFromTouch();
  // The drag length in screen pixels that asks for a swap (see dragThreshold).
  float DragThresholdPixels() const;

protected:
  void OnCreate() override;
  void OnUpdate() override;

private:
  // What a press at a screen point lands on.
  enum class Under { Ui, Nothing, Collider };

  // Follows a press of the other device (see mobile).
  void ChooseDevice();
  // The point query at a screen point: Ui where the UI takes a press there
  // (EventSystem::UiAt), Nothing where no collider lies; otherwise Collider, with chip
  // the hit object's Chip (none for a cell or blocker).
  Under Pick(engine::Vec2 screen, Chip*& chip);
  // A press at a screen point: a swap with the chosen chip when it lands on a
  // neighbour, else the start of a drag; false when it lands on the UI or empty space.
  bool Press(engine::Vec2 screen);
  // The drag step from the press point to the pointer's current position.
  void Drag(engine::Vec2 current);
  // A release that made no swap: a tap on a chip chooses it or lets it go; the press
  // stays for a later press over empty space.
  void Release(engine::Vec2 screen);
  // Puts the highlight over the chip held down or chosen.
  void ShowHighlight(bool held);
  const engine::Camera* ControlCamera() const;

  // The current press began over a collider, so its release may be a tap; a press over
  // empty space or the UI chooses nothing.
  bool pressOverCollider = false;
};

} // namespace chipfall
