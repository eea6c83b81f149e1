#pragma once

#include "game/board/block.hpp"
#include "game/board/jelly.hpp"
#include "game/board/slot_for_chip.hpp"
#include "game/board/slot_generator.hpp"
#include "game/chips/bomb_mix_effect.hpp"
#include "tests/support/test_scene.hpp"

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace mixtest {

using namespace chipfall;

using Cell = std::pair<int, int>;

// A small live board for the combinations: the game's own scene and a picture of
// exact colours (the legend is at TestScene::PictureCells). Jelly and blockers are set
// with Jelly and Blocker before Build. Chips are placed at rest on their cells. Without
// generators nothing falls in from above the board.
class MixBoard : public testsupport::TestScene {
public:
  explicit MixBoard(uint64_t seed = 5) : TestScene(seed) {}

  // Rows of plain chips in which no three in a row or a column share a colour:
  // colour (x + 2y) mod colours, for colours of 3 or more.
  static std::vector<std::string> Pattern(int w, int h, int colours = 6) {
    std::vector<std::string> rows(static_cast<size_t>(h), std::string(static_cast<size_t>(w), '0'));
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        rows[static_cast<size_t>(h - 1 - y)][static_cast<size_t>(x)] =
            static_cast<char>('0' + (x + 2 * y) % colours);
    return rows;
  }
  // Sets the character of board cell (x, y) in a picture.
  static void Put(std::vector<std::string>& rows, int x, int y, char c) {
    rows[rows.size() - 1 - static_cast<size_t>(y)][static_cast<size_t>(x)] = c;
  }

  void Jelly(int x, int y, int level) { jellies_.push_back({{x, y}, level}); }
  void Blocker(int x, int y, int level) { blockers_.push_back({{x, y}, level}); }

  void Build(const std::vector<std::string>& rows, bool generators = false) {
    PictureCells(rows);
    height = profile->height;
    width = profile->width;
    for (const auto& [cell, level] : jellies_)
      profile->SetJelly(cell.first, height - 1 - cell.second, level);
    for (const auto& [cell, level] : blockers_)
      profile->SetBlock(cell.first, height - 1 - cell.second, level);
    BuildField();
    if (!generators)
      RemoveGenerators();
    PlacePictureChips(rows);
    // The animator fills the combination registry; the chips find themselves at rest.
    Step();
  }

  // The effect standing on the board, or none.
  BombMixEffect* Effect() const {
    const auto all = rt.scene.FindObjectsOfType<BombMixEffect>();
    return all.empty() ? nullptr : all.front();
  }
  int EffectCount() const { return static_cast<int>(rt.scene.FindObjectsOfType<BombMixEffect>().size()); }

  // Swaps the power-up of (x, y) towards side onto its neighbour and steps until the
  // swap routine has ended. False when it did not end.
  bool SwapInto(int x, int y, Side side) {
    Chip* a = ChipAt(x, y);
    if (!a)
      return false;
    a->Swap(side);
    for (int i = 0; i < 120; ++i) {
      Step();
      if (!animation->swaping())
        return true;
    }
    return false;
  }

  int width = 0;
  int height = 0;

private:
  std::vector<std::pair<Cell, int>> jellies_;
  std::vector<std::pair<Cell, int>> blockers_;
};

// Which cells had their chip struck, and in which frame: after every step, each chip
// newly marked as being destroyed is recorded at the cell that still holds it (a struck
// plain chip keeps its cell for 0.1 s). The effect's own chip is left out.
class HitLog {
public:
  explicit HitLog(const MixBoard& board) : board_(board) { Watch(); }

  // Call after every step.
  void Collect() {
    const long frame = engine::TheTime().frameCount;
    for (auto it = watched_.begin(); it != watched_.end();) {
      Chip* c = it->second.chip.Get();
      if (c && !c->destroing) {
        ++it;
        continue;
      }
      Cell at = it->second.cell;
      if (c && c->parentSlot && c->parentSlot->slot)
        at = {c->parentSlot->slot->x, c->parentSlot->slot->y};
      hits.push_back({at, frame});
      it = watched_.erase(it);
    }
    Watch();
  }
  // Cells struck, each with the frame of its first strike.
  std::map<Cell, long> FirstHits() const {
    std::map<Cell, long> first;
    for (const Hit& h : hits)
      first.emplace(h.cell, h.frame);
    return first;
  }

  struct Hit {
    Cell cell;
    long frame;
  };
  std::vector<Hit> hits;

private:
  struct Watched {
    engine::Ref<Chip> chip;
    Cell cell;
  };
  void Watch() {
    for (int x = 0; x < board_.width; ++x)
      for (int y = 0; y < board_.height; ++y) {
        Chip* c = board_.ChipAt(x, y);
        if (!c || c->destroing || c->Object().GetComponent<BombMixEffect>())
          continue;
        const uint64_t key = (static_cast<uint64_t>(c->Id().slot) << 32) | c->Id().generation;
        auto [it, fresh] = watched_.try_emplace(key);
        it->second.chip = c;
        it->second.cell = {x, y};
        (void)fresh;
      }
  }
  const MixBoard& board_;
  std::map<uint64_t, Watched> watched_;
};

} // namespace mixtest
