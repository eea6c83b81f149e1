#pragma once

#include "game/ui/module.hpp"

#include "engine/core/math.hpp"
#include "engine/input/input.hpp"
#include "engine/render/ui/rect_transform.hpp"
#include "engine/runtime_local.hpp"
#include "engine/scene/routine.hpp"
#include "engine/scene/scene.hpp"

namespace chipfall {

// Moves the main camera (the engine::Camera on the same object) between the menu view,
// parked above the board, and the board view, centred on the board and zoomed so the
// whole board fits the screen. Where that view would put part of the board outside the
// room (under the in-game bar, the booster bar or a notch: a landscape window, a short
// screen), the board is fitted to the room instead and centred in it. A new screen size
// or safe area fits the board view again at once.
class FieldCamera : public engine::ComponentOf<FieldCamera> {
public:
  static inline engine::SingletonRef<FieldCamera> main;

  // Orthographic size (half the visible height) of the menu view.
  float defaultFOV = 2.0f;
  // The part of the screen the board may cover; none: the whole screen.
  engine::Ref<engine::RectTransform> room;

  struct View {
    engine::Vec3 position;
    float size = 0.0f;
  };

  static constexpr engine::Vec3 kMenuPosition{0.0f, 7.0f, -10.0f};
  static constexpr engine::Vec3 kFieldPosition{0.0f, 0.0f, -10.0f};

  // Starts the moves on this component; each ends the other if it still runs, so a
  // level started while the board moves away is framed, not taken away again.
  engine::RoutineRef ShowField();
  engine::RoutineRef HideField();

  // The moves themselves, for a caller that waits until one ends (co_await). The show
  // move runs on scaled time (about 0.8 s), the hide move on unscaled time (about 1.6 s,
  // so it also runs while the game is paused).
  engine::Routine ShowFieldRoutine();
  engine::Routine HideFieldRoutine();

  // The zoom that fits a board of width x height cells on a screen of that many pixels.
  static float FieldSize(int width, int height, int screenWidth, int screenHeight);
  // The board view on that screen: FieldSize at kFieldPosition where the whole board
  // then lies inside the room (screen pixels), else the largest view that fits it there,
  // centred in it (never closer than FieldSize).
  static View FitView(int width, int height, int screenWidth, int screenHeight,
                      const engine::ScreenRect& room);
  // The board view of the current board on the current screen.
  View BoardView() const;

protected:
  // Puts the camera in the menu view.
  void OnCreate() override;
  // In the board view, a resized screen gets the board fitted again.
  void OnUpdate() override;

private:
  // The moves hold the camera by handle: a caller may run them on its own component,
  // which can outlive the camera.
  static engine::Routine ShowBoard(engine::Ref<FieldCamera> self);
  static engine::Routine HideBoard(engine::Ref<FieldCamera> self);
  struct Screen {
    int width = 0;
    int height = 0;
    engine::ScreenInsets safe;
    bool operator==(const Screen&) const = default;
  };
  Screen CurrentScreen() const;
  // Set when the show move ends, cleared when a hide move starts.
  bool onBoard_ = false;
  Screen fitted_;

  engine::RoutineRef move_;
  engine::RoutineRef Move(engine::Routine routine);
};

} // namespace chipfall
