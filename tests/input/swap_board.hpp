#pragma once

#include "content/templates/board_templates.hpp"
#include "content/templates/mix_templates.hpp"
#include "engine/render/camera.hpp"
#include "game/board/slot_for_chip.hpp"
#include "game/chips/slot_generator.hpp"
#include "tests/support/test_scene.hpp"

#include <cmath>
#include <string>
#include <vector>

namespace inputtest {

using namespace chipfall;

// A small live board for the swap and the pointer: the game's own scene (builder,
// catalogue, session, audio, animator, pointer input) and a camera at the origin. The
// picture is given top row first:
//   '0'..'5'  a plain chip of that colour id    '.'  a cell without a chip
//   'S' 'X' 'C'  a bomb, line bomb, colour bomb of colour 0
//   ' '  no cell
// Chips are placed at rest on their cells; no generator runs, so nothing falls in.
// Every effect sound is a clip of the same name, so the audio record tells which played.
class SwapBoard : public testsupport::TestScene {
public:
  explicit SwapBoard(uint64_t seed = 3) : TestScene(seed) {
    // The game scene has no camera of its own; the pointer reads this one.
    camera = rt.scene.CreateObject("Camera")->AddComponent<engine::Camera>();
    control->controlCamera = camera;
  }

  void Build(const std::vector<std::string>& rows) {
    const int h = static_cast<int>(rows.size());
    const int w = static_cast<int>(rows.front().size());
    profile->width = w;
    profile->height = h;
    for (int py = 0; py < h; ++py)
      for (int x = 0; x < w; ++x) {
        profile->SetSlot(x, py, rows[static_cast<size_t>(py)][static_cast<size_t>(x)] != ' ');
        profile->SetChip(x, py, -1);
      }
    BuildField();
    RemoveGenerators();
    for (int py = 0; py < h; ++py)
      for (int x = 0; x < w; ++x) {
        const char c = rows[static_cast<size_t>(py)][static_cast<size_t>(x)];
        const int y = h - 1 - py;
        if (c >= '0' && c <= '5')
          field->GetNewSimpleChip(x, y, Position(x, y), c - '0');
        else if (c == 'S')
          field->GetNewBomb(x, y, Position(x, y), 0);
        else if (c == 'X')
          field->GetNewCrossBomb(x, y, Position(x, y), 0);
        else if (c == 'C')
          field->GetNewColorBomb(x, y, Position(x, y), 0);
      }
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
      if (!animation->swaping)
        return i;
    }
    return -1;
  }

  engine::Vec2 Screen(int x, int y) const { return camera->WorldToScreen(Position(x, y)); }

  engine::Camera* camera = nullptr;
};

inline bool Near(engine::Vec3 a, engine::Vec3 b, float eps = 1e-4f) {
  return std::abs(a.x - b.x) < eps && std::abs(a.y - b.y) < eps && std::abs(a.z - b.z) < eps;
}

} // namespace inputtest
