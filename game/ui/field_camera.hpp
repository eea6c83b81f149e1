#pragma once

#include "game/ui/module.hpp"

#include "engine/core/math.hpp"
#include "engine/runtime_local.hpp"
#include "engine/scene/routine.hpp"
#include "engine/scene/scene.hpp"

namespace chipfall {

// Moves the main camera (the engine::Camera on the same object) between the menu view,
// parked above the board, and the board view, centred on the board and zoomed so the
// whole board fits the screen.
class FieldCamera : public engine::ComponentOf<FieldCamera> {
public:
  static inline engine::SingletonRef<FieldCamera> main;

  // Orthographic size (half the visible height) of the menu view.
  float defaultFOV = 2.0f;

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

protected:
  // Puts the camera in the menu view.
  void OnCreate() override;

private:
  engine::RoutineRef move_;
  engine::RoutineRef Move(engine::Routine routine);
};

} // namespace chipfall
