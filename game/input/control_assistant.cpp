/*
 * Reads one pointer per frame, finger or mouse, and turns it into at most one swap request. Press
 * records the chip and the point, Drag measures from that point, and Release treats what is left
 * as a tap. The steps share pressedChip and chosenChip, and a request clears both first, so the
 * later steps of the same press find nothing to act on. The order of press, drag, release and then
 * highlight matters within a frame.
 */
#include "game/input/control_assistant.hpp"

#include "engine/render/camera.hpp"
#include "engine/render/collider.hpp"
#include "engine/render/ui/event_system.hpp"
#include "engine/runtime.hpp"
#include "game/board/chip.hpp"
#include "game/board/field_assistant.hpp"
#include "game/board/slot.hpp"
#include "game/board/slot_for_chip.hpp"
#include "game/input/animation_assistant.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace chipfall {

void ControlAssistant::OnCreate() { main = this; }

void ControlAssistant::OnUpdate() {
  // Paused: neither presses nor drags count, and a press in progress keeps its state.
  if (World().time.timeScale == 0.0f)
    return;
  // Comes first, so that a press which changes the device is read from the new device in this same
  // frame.
  ChooseDevice();
  if (mobile)
    MobileUpdate();
  else
    DecktopUpdate();
}

void ControlAssistant::ChooseDevice() {
  const engine::Input& input = World().input;
  const bool fingerDown = input.TouchCount() > 0;
  if (mobile) {
    if (!fingerDown && input.GetMouseButtonDown(0))
      mobile = false;
  } else if (fingerDown && input.GetTouch(0).phase == engine::TouchPhase::Began && !input.GetMouseButton(0)) {
    mobile = true;
  }
}

const engine::Camera* ControlAssistant::ControlCamera() const {
  const engine::Camera* camera = controlCamera.Get();
  return camera ? camera : engine::Camera::Main();
}

float ControlAssistant::DragThresholdPixels() const {
  const float screen = dragThreshold * static_cast<float>(World().input.ScreenHeight());
  const engine::Camera* camera = ControlCamera();
  if (!camera || !FieldAssistant::main)
    return screen;
  const float cell = FieldAssistant::main->slotoffset * camera->PixelsPerUnit();
  // On a screen 960 px high the share is 48 px: a 60 px cell keeps 48, while a 43 px cell gives
  // 21.5.
  return cell > screen ? screen : cellShare * cell;
}

ControlAssistant::Under ControlAssistant::Pick(engine::Vec2 screen, Chip*& chip) {
  chip = nullptr;
  // Cleared before the early returns, so a pick on the UI or on empty space does not leave the
  // previous object in hit.
  hit.Reset();
  // A press that the UI takes (a button, a panel over the board) is not the board's.
  if (engine::EventSystem::main && engine::EventSystem::UiAt(screen))
    return Under::Ui;
  const engine::Camera* camera = ControlCamera();
  if (!camera)
    return Under::Nothing;
  const engine::Vec3 origin = camera->ScreenToWorld(screen);
  engine::SceneObject* object = engine::Physics2D::OverlapPoint({origin.x, origin.y});
  hit = object;
  if (!object)
    return Under::Nothing;
  chip = object->GetComponent<Chip>();
  return Under::Collider;
}

void ControlAssistant::Drag(engine::Vec2 current) {
  Chip* chip = pressedChip.Get();
  if (!chip)
    return;
  const float dx = current.x - pressPoint.x;
  const float dy = current.y - pressPoint.y;
  // A length equal to the threshold is no drag; Release uses the opposite test, so it counts as a
  // tap there.
  if (std::sqrt(dx * dx + dy * dy) <= DragThresholdPixels())
    return;
  Side side;
  // The longer axis wins and a tie goes sideways: (30, -40) gives Bottom, (40, 40) gives Right.
  if (std::fabs(dx) < std::fabs(dy))
    side = dy > 0.0f ? Side::Top : Side::Bottom;
  else
    side = dx > 0.0f ? Side::Right : Side::Left;
  // Cleared before the request, so holding the pointer down asks only once, even when the swapper
  // declines, and the release is not taken for a tap.
  pressedChip.Reset();
  chosenChip.Reset();
  AnimationAssistant::RequestSwap(*chip, side);
}

namespace {

// The side of a that b's cell lies on, when the two cells are next to each other.
std::optional<Side> SideTowards(const Chip& a, const Chip& b) {
  const SlotForChip* from = a.parentSlot.Get();
  const SlotForChip* to = b.parentSlot.Get();
  const Slot* fromSlot = from ? from->slot.Get() : nullptr;
  const Slot* toSlot = to ? to->slot.Get() : nullptr;
  if (!fromSlot || !toSlot)
    return std::nullopt;
  const int dx = toSlot->x - fromSlot->x;
  const int dy = toSlot->y - fromSlot->y;
  // The steps along both axes must add up to one: (0, -1) is a neighbour, while a diagonal (1, 1)
  // adds up to 2 and the same cell to 0.
  if (std::abs(dx) + std::abs(dy) != 1)
    return std::nullopt;
  if (dx != 0)
    return dx > 0 ? Side::Right : Side::Left;
  return dy > 0 ? Side::Top : Side::Bottom;
}

} // namespace

bool ControlAssistant::Press(engine::Vec2 screen) {
  Chip* chip = nullptr;
  const Under under = Pick(screen, chip);
  pressOverCollider = under == Under::Collider;
  // The button acts; the earlier press must not drag from beneath it.
  if (under == Under::Ui)
    pressedChip.Reset();
  // Over empty space the earlier press stays, to be dragged from its own point.
  if (!pressOverCollider)
    return false;
  Chip* chosen = chosenChip.Get();
  // A chosen chip that is not a neighbour stays chosen for now; Release moves the choice if this
  // press proves to be a tap.
  if (chosen && chip && chip != chosen) {
    if (const std::optional<Side> side = SideTowards(*chosen, *chip)) {
      pressedChip.Reset();
      chosenChip.Reset();
      AnimationAssistant::RequestSwap(*chosen, *side);
      return true;
    }
  }
  // Null when the collider carries no Chip, so pressing a bare cell forgets the earlier chip.
  pressedChip = chip;
  pressPoint = screen;
  return true;
}

void ControlAssistant::Release(engine::Vec2 screen) {
  Chip* chip = pressedChip.Get();
  if (!chip || !pressOverCollider)
    return;
  const float dx = screen.x - pressPoint.x;
  const float dy = screen.y - pressPoint.y;
  if (std::sqrt(dx * dx + dy * dy) > DragThresholdPixels())
    return; // a drag that found no swap chooses nothing
  if (chosenChip.Get() == chip)
    chosenChip.Reset();
  else
    chosenChip = chip;
}

void ControlAssistant::ShowHighlight(bool held) {
  engine::SceneObject* mark = highlight.Get();
  if (!mark)
    return;
  // The held chip goes before the chosen one, and a chip being destroyed hides the mark.
  const Chip* chip = held && pressedChip ? pressedChip.Get() : chosenChip.Get();
  if (chip && chip->destroing)
    chip = nullptr;
  mark->SetActive(chip != nullptr);
  if (chip)
    mark->SetPosition(chip->Object().Position());
}

void ControlAssistant::MobileUpdate() {
  const engine::Input& input = World().input;
  if (input.TouchCount() == 0) {
    ShowHighlight(false);
    return;
  }
  const engine::Touch& touch = input.GetTouch(0);
  // After a press over empty space, the following frames measure the kept chip from its old
  // pressPoint, so it may swap without further movement.
  if (touch.phase == engine::TouchPhase::Began && !Press(touch.position))
    return;
  // Runs on the lifting frame too, so a quick flick still swaps; Release then finds no pressed
  // chip.
  Drag(touch.position);
  const bool lifted = touch.phase == engine::TouchPhase::Ended;
  if (lifted)
    Release(touch.position);
  // A cancelled touch skips Release, so the choice stays as it was and the mark falls back to it.
  ShowHighlight(!lifted && touch.phase != engine::TouchPhase::Canceled);
}

void ControlAssistant::DecktopUpdate() {
  const engine::Input& input = World().input;
  if (input.GetMouseButtonDown(0) && !Press(input.MousePosition()))
    return;
  if (input.GetMouseButton(0))
    Drag(input.MousePosition());
  if (input.GetMouseButtonUp(0))
    Release(input.MousePosition());
  ShowHighlight(input.GetMouseButton(0));
}

Chip* ControlAssistant::GetChipFromTouch() {
  const engine::Input& input = World().input;
  Chip* chip = nullptr;
  if (mobile) {
    // The first touch may be read only when there is one; without it hit keeps its last value.
    if (input.TouchCount() == 0)
      return nullptr;
    Pick(input.GetTouch(0).position, chip);
  } else {
    Pick(input.MousePosition(), chip);
  }
  return chip;
}

} // namespace chipfall
