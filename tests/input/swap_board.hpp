#pragma once

#include "content/templates/board_templates.hpp"
#include "content/templates/mix_templates.hpp"
#include "engine/render/camera.hpp"
#include "game/board/slot_for_chip.hpp"
#include "game/board/slot_generator.hpp"
#include "tests/support/test_scene.hpp"

#include <cmath>
#include <string>
#include <vector>

namespace inputtest {

using namespace chipfall;

// A small live board for the swap and the pointer: the game's own scene (builder,
// catalogue, session, audio, animator, pointer input) and a camera at the origin, built
// from a picture of exact colours (the legend is at TestScene::PictureCells). Chips are
// placed at rest on their cells; no generator runs, so nothing falls in. Every effect
// sound is a clip of the same name, so the audio record tells which played.
class SwapBoard : public testsupport::TestScene {
public:
  explicit SwapBoard(uint64_t seed = 3) : TestScene(seed) {
    // The game scene has no camera of its own; the pointer reads this one.
    camera = rt.scene.CreateObject("Camera")->AddComponent<engine::Camera>();
    control->controlCamera = camera;
  }

  void Build(const std::vector<std::string>& rows) {
    PictureCells(rows);
    BuildField();
    RemoveGenerators();
    PlacePictureChips(rows);
    // One frame: the animator fills the combination registry, the new chips find
    // themselves at rest on their cells.
    Step();
  }

  // The pointer is read every frame, so each step starts a new input frame.
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      rt.input.NewFrame();
      rt.Step();
    }
  }
  // Steps until no swap runs; the frames it took, or -1.
  int RunSwap(int maxFrames = 120) {
    for (int i = 1; i <= maxFrames; ++i) {
      Step();
      if (!animation->swaping())
        return i;
    }
    return -1;
  }

  engine::Vec2 Screen(int x, int y) const { return camera->WorldToScreen(Position(x, y)); }

  engine::Camera* camera = nullptr;
};

// No line anywhere; swapping (2,1) to the right lines up three 0s along y = 1, while
// swapping (0,3) to the right makes nothing.
inline const std::vector<std::string> kOneSwapBoard = {
    "1234",
    "2341",
    "0010",
    "3452",
};

inline bool Near(engine::Vec3 a, engine::Vec3 b, float eps = 1e-4f) {
  return std::abs(a.x - b.x) < eps && std::abs(a.y - b.y) < eps && std::abs(a.z - b.z) < eps;
}

} // namespace inputtest
