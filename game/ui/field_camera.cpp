#include "game/ui/field_camera.hpp"

#include "engine/render/camera.hpp"
#include "engine/runtime.hpp"
#include "game/board/field_assistant.hpp"

#include <algorithm>
#include <cmath>

namespace chipfall {

namespace {

// Eases in and out: the step grows from 0.05 at the ends to 0.55 in the middle.
float Ease(float t) { return 0.5f - std::fabs(0.5f - t) + 0.05f; }

engine::Vec3 Lerp(engine::Vec3 a, engine::Vec3 b, float t) {
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

// The routines hold the camera by handle: a caller may run them on its own component,
// which can outlive the camera.
engine::Routine ShowMove(engine::Ref<FieldCamera> self) {
  FieldCamera* fc = self.Get();
  engine::Camera* cam = fc ? fc->Object().GetComponent<engine::Camera>() : nullptr;
  // Nothing to frame without a board.
  if (!cam || FieldAssistant::width() <= 0 || FieldAssistant::height() <= 0)
    co_return;
  const engine::Input& input = fc->World().input;
  float t = 0.0f;
  const float targetSize = FieldCamera::FieldSize(FieldAssistant::width(), FieldAssistant::height(),
                                                  input.ScreenWidth(), input.ScreenHeight());
  const float size = cam->orthographicSize;
  const engine::Vec3 position = fc->Object().Position();
  engine::Ref<engine::Camera> camera(cam);
  while (t < 1.0f) {
    cam = camera.Get();
    if (!cam)
      co_return;
    t += Ease(t) * fc->World().time.deltaTime * 6.0f;
    const float k = std::clamp(t, 0.0f, 1.0f);
    cam->Object().SetPosition(Lerp(position, FieldCamera::kFieldPosition, k));
    cam->orthographicSize = size + (targetSize - size) * k;
    co_await engine::NextFrame{};
  }
}

engine::Routine HideMove(engine::Ref<FieldCamera> self) {
  FieldCamera* fc = self.Get();
  engine::Camera* cam = fc ? fc->Object().GetComponent<engine::Camera>() : nullptr;
  if (!cam)
    co_return;
  float t = 0.0f;
  const float targetSize = fc->defaultFOV;
  const float size = cam->orthographicSize;
  engine::Ref<engine::Camera> camera(cam);
  while (t < 1.0f) {
    cam = camera.Get();
    if (!cam)
      co_return;
    t += Ease(t) * fc->World().time.unscaledDeltaTime * 3.0f;
    const float k = std::clamp(t, 0.0f, 1.0f);
    // From where the camera is now, not where the move began.
    cam->Object().SetPosition(Lerp(cam->Object().Position(), FieldCamera::kMenuPosition, k));
    cam->orthographicSize = size + (targetSize - size) * k;
    co_await engine::NextFrame{};
  }
}

} // namespace

void FieldCamera::OnCreate() {
  main = this;
  Object().SetPosition(kMenuPosition);
  if (auto* cam = Object().GetComponent<engine::Camera>())
    cam->orthographicSize = defaultFOV;
}

float FieldCamera::FieldSize(int width, int height, int screenWidth, int screenHeight) {
  const float a = static_cast<float>(width) * 0.37f * static_cast<float>(screenHeight) /
                  static_cast<float>(std::max(1, screenWidth));
  const float b = static_cast<float>(height) * 0.45f;
  return a > b ? a : b;
}

engine::RoutineRef FieldCamera::Move(engine::Routine routine) {
  StopRoutine(move_);
  move_ = StartRoutine(std::move(routine));
  return move_;
}

engine::RoutineRef FieldCamera::ShowField() { return Move(ShowFieldRoutine()); }
engine::RoutineRef FieldCamera::HideField() { return Move(HideFieldRoutine()); }

engine::Routine FieldCamera::ShowFieldRoutine() { return ShowMove(engine::Ref<FieldCamera>(this)); }
engine::Routine FieldCamera::HideFieldRoutine() { return HideMove(engine::Ref<FieldCamera>(this)); }

} // namespace chipfall
