#include "game/input/control_assistant.hpp"

#include "engine/render/camera.hpp"
#include "engine/render/collider.hpp"
#include "engine/render/ui/event_system.hpp"
#include "engine/runtime.hpp"
#include "game/board/chip.hpp"

#include <cmath>

namespace chipfall {

void ControlAssistant::OnCreate() { main = this; }

void ControlAssistant::OnUpdate() {
  // Paused: neither presses nor drags count, and a press in progress keeps its state.
  if (World().time.timeScale == 0.0f)
    return;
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

bool ControlAssistant::Pick(engine::Vec2 screen, Chip*& chip) {
  chip = nullptr;
  hit.Reset();
  // A press that the UI takes (a button, a panel over the board) is not the board's.
  if (engine::EventSystem::main && engine::EventSystem::UiAt(screen))
    return false;
  const engine::Camera* camera = controlCamera.Get();
  if (!camera)
    camera = engine::Camera::Main();
  if (!camera)
    return false;
  const engine::Vec3 origin = camera->ScreenToWorld(screen);
  engine::SceneObject* object = engine::Physics2D::OverlapPoint({origin.x, origin.y});
  hit = object;
  if (!object)
    return false;
  chip = object->GetComponent<Chip>();
  return true;
}

void ControlAssistant::Drag(engine::Vec2 current) {
  Chip* chip = pressedChip.Get();
  if (!chip)
    return;
  const float dx = current.x - pressPoint.x;
  const float dy = current.y - pressPoint.y;
  const float threshold = dragThreshold * static_cast<float>(World().input.ScreenHeight());
  if (std::sqrt(dx * dx + dy * dy) <= threshold)
    return;
  Side side;
  if (std::fabs(dx) < std::fabs(dy))
    side = dy > 0.0f ? Side::Top : Side::Bottom;
  else
    side = dx > 0.0f ? Side::Right : Side::Left;
  pressedChip.Reset();
  chip->Swap(side);
}

void ControlAssistant::MobileUpdate() {
  const engine::Input& input = World().input;
  if (input.TouchCount() == 0)
    return;
  const engine::Touch& touch = input.GetTouch(0);
  if (touch.phase == engine::TouchPhase::Began) {
    Chip* chip = nullptr;
    if (!Pick(touch.position, chip))
      return;
    pressedChip = chip;
    pressPoint = touch.position;
  }
  Drag(input.GetTouch(0).position);
}

void ControlAssistant::DecktopUpdate() {
  const engine::Input& input = World().input;
  if (input.GetMouseButtonDown(0)) {
    Chip* chip = nullptr;
    if (!Pick(input.MousePosition(), chip))
      return;
    pressedChip = chip;
    pressPoint = input.MousePosition();
  }
  if (input.GetMouseButton(0))
    Drag(input.MousePosition());
}

Chip* ControlAssistant::GetChipFromTouch() {
  const engine::Input& input = World().input;
  Chip* chip = nullptr;
  if (mobile) {
    if (input.TouchCount() == 0)
      return nullptr;
    Pick(input.GetTouch(0).position, chip);
  } else {
    Pick(input.MousePosition(), chip);
  }
  return chip;
}

} // namespace chipfall
