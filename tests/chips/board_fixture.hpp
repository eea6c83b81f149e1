#pragma once

#include "content/templates/board_templates.hpp"
#include "game/board/slot_for_chip.hpp"
#include "game/chips/chip_kinds.hpp"
#include "game/board/slot_generator.hpp"
#include "game/board/slot_gravity.hpp"
#include "tests/support/test_scene.hpp"

#include <string>
#include <vector>

namespace chipstest {

using namespace chipfall;

// A small live board of the game's own scene, built by the real builder from a picture
// of the level, top row first:
//   'o'  a cell with a chip        '_'  a cell without a chip
//   'B'  a cell with a blocker     ' '  no cell
// Walls are added to the profile (in its own coordinates, row 0 at the top) through
// `profile` before Build. Every effect sound is a clip of the same name, so the audio
// record tells which sounds played.
class Board : public testsupport::TestScene {
public:
  explicit Board(uint64_t seed = 7) : TestScene(seed) {}

  // Builds the board of the picture. Without generators no chip is ever added.
  void Build(const std::vector<std::string>& rows, bool generators = false) {
    SizeFromPicture(rows);
    const int w = profile->width;
    const int h = profile->height;
    for (int py = 0; py < h; ++py)
      for (int x = 0; x < w; ++x) {
        const char c = rows[static_cast<size_t>(py)][static_cast<size_t>(x)];
        profile->SetSlot(x, py, c != ' ');
        profile->SetChip(x, py, c == 'o' ? 0 : -1);
        profile->SetBlock(x, py, c == 'B' ? 1 : 0);
      }
    BuildField();
    if (!generators)
      RemoveGenerators();
  }

  // Puts every chip onto its cell at rest, as if the board had settled there, without
  // letting gravity rearrange the picture first.
  void PlaceAtRest() {
    for (Chip* c : rt.scene.FindObjectsOfType<Chip>())
      if (SlotForChip* holder = c->parentSlot.Get()) {
        c->Object().SetPosition(holder->Object().Position());
        if (c->move) {
          c->SetMoving(false);
          c->velocity = 0.0f;
        }
      }
  }
};

} // namespace chipstest
