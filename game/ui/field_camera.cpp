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

// Does not clamp t, so callers pass a value already held within 0 to 1.
engine::Vec3 Lerp(engine::Vec3 a, engine::Vec3 b, float t) {
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

// Half a cell: the outer edge of the outer cells, as the board builder places them.
constexpr float kHalfCell = 0.35f;

} // namespace

engine::Routine FieldCamera::ShowBoard(engine::Ref<FieldCamera> self) {
  FieldCamera* fc = self.Get();
  engine::Camera* cam = fc ? fc->Object().GetComponent<engine::Camera>() : nullptr;
  // Nothing to frame without a board.
  if (!cam || FieldAssistant::width() <= 0 || FieldAssistant::height() <= 0)
    co_return;
  float t = 0.0f;
  const float size = cam->orthographicSize;
  const engine::Vec3 position = fc->Object().Position();
  engine::Ref<engine::Camera> camera(cam);
  while (t < 1.0f) {
    cam = camera.Get();
    if (!cam || !self.Get())
      co_return;
    t += Ease(t) * fc->World().time.deltaTime * 6.0f;
    const float k = std::clamp(t, 0.0f, 1.0f);
    // Aimed afresh each frame: a window resized during the move still ends on the board.
    const FieldCamera::View target = fc->BoardView();
    cam->Object().SetPosition(Lerp(position, target.position, k));
    cam->orthographicSize = size + (target.size - size) * k;
    co_await engine::NextFrame{};
  }
  fc->onBoard_ = true;
  fc->fitted_ = fc->CurrentScreen();
}

engine::Routine FieldCamera::HideBoard(engine::Ref<FieldCamera> self) {
  FieldCamera* fc = self.Get();
  engine::Camera* cam = fc ? fc->Object().GetComponent<engine::Camera>() : nullptr;
  if (!cam)
    co_return;
  fc->onBoard_ = false;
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

void FieldCamera::OnCreate() {
  main = this;
  Object().SetPosition(kMenuPosition);
  if (auto* cam = Object().GetComponent<engine::Camera>())
    cam->orthographicSize = defaultFOV;
}

// Takes the larger of the sizes needed by width and by height, so neither is cut off. A 9 x 9
// board needs 4.05 by height; on a 1080 x 1920 screen the width needs 9 * 0.37 * 1920 / 1080 =
// 5.92, which wins. A screen width of 0 counts as 1 to avoid dividing by zero.
float FieldCamera::FieldSize(int width, int height, int screenWidth, int screenHeight) {
  const float a = static_cast<float>(width) * 0.37f * static_cast<float>(screenHeight) /
                  static_cast<float>(std::max(1, screenWidth));
  const float b = static_cast<float>(height) * 0.45f;
  return a > b ? a : b;
}

FieldCamera::View FieldCamera::FitView(int width, int height, int screenWidth, int screenHeight,
                                       const engine::ScreenRect& room) {
  const float sw = static_cast<float>(std::max(1, screenWidth));
  const float sh = static_cast<float>(std::max(1, screenHeight));
  const float usual = FieldSize(width, height, screenWidth, screenHeight);
  // The board's half extents in pixels at the usual zoom, about the screen's centre.
  const float ppu = sh / (2.0f * usual);
  const float hw = kHalfCell * static_cast<float>(width) * ppu;
  const float hh = kHalfCell * static_cast<float>(height) * ppu;
  constexpr float kSlack = 0.5f; // a rounding's worth of pixels
  if (0.5f * sw - hw >= room.x - kSlack && 0.5f * sw + hw <= room.x + room.w + kSlack &&
      0.5f * sh - hh >= room.y - kSlack && 0.5f * sh + hh <= room.y + room.h + kSlack)
    return {kFieldPosition, usual};
  // As the usual view does across, a margin of 0.02 cells on each side.
  const float across = std::max(1e-3f, room.w) / (0.74f * static_cast<float>(std::max(1, width)));
  const float down = std::max(1e-3f, room.h) / (0.74f * static_cast<float>(std::max(1, height)));
  const float fit = std::min({across, down, ppu});
  const engine::Vec2 centre = room.Center();
  // The camera looks at the screen's centre; the board's centre (the origin) goes to the room's.
  return {{(0.5f * sw - centre.x) / fit, (0.5f * sh - centre.y) / fit, kFieldPosition.z}, sh / (2.0f * fit)};
}

FieldCamera::Screen FieldCamera::CurrentScreen() const {
  const engine::Input& input = World().input;
  return {input.ScreenWidth(), input.ScreenHeight(), input.SafeArea()};
}

FieldCamera::View FieldCamera::BoardView() const {
  const engine::Input& input = World().input;
  const engine::RectTransform* area = room.Get();
  const engine::ScreenRect roomRect =
      area ? area->ScreenRectangle()
           : engine::ScreenRect{0.0f, 0.0f, static_cast<float>(input.ScreenWidth()),
                                static_cast<float>(input.ScreenHeight())};
  return FitView(FieldAssistant::width(), FieldAssistant::height(), input.ScreenWidth(), input.ScreenHeight(),
                 roomRect);
}

void FieldCamera::OnUpdate() {
  if (!onBoard_ || CurrentScreen() == fitted_)
    return;
  fitted_ = CurrentScreen();
  auto* cam = Object().GetComponent<engine::Camera>();
  if (!cam || FieldAssistant::width() <= 0 || FieldAssistant::height() <= 0)
    return;
  const View view = BoardView();
  Object().SetPosition(view.position);
  cam->orthographicSize = view.size;
}

engine::RoutineRef FieldCamera::Move(engine::Routine routine) {
  StopRoutine(move_);
  move_ = StartRoutine(std::move(routine));
  return move_;
}

engine::RoutineRef FieldCamera::ShowField() { return Move(ShowFieldRoutine()); }
engine::RoutineRef FieldCamera::HideField() { return Move(HideFieldRoutine()); }


engine::Routine FieldCamera::ShowFieldRoutine() { return ShowBoard(engine::Ref<FieldCamera>(this)); }
engine::Routine FieldCamera::HideFieldRoutine() { return HideBoard(engine::Ref<FieldCamera>(this)); }

} // namespace chipfall
