#pragma once

#include "content/templates/board_templates.hpp"
#include "content/templates/effect_templates.hpp"
#include "game/board/block.hpp"
#include "game/board/jelly.hpp"
#include "game/board/slot_for_chip.hpp"
#include "game/chips/chip_kinds.hpp"
#include "game/board/score_bubble.hpp"
#include "game/board/slot_generator.hpp"
#include "tests/support/test_scene.hpp"

#include <cmath>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace matchtest {

using namespace chipfall;

// A small live board of the game's own scene, built by the real builder from a picture
// of the level, top row first:
//   '1'..'6'  a chip of that colour group (one colour per group, a different colour
//             for each group, chosen afresh at every build)
//   'o'       a chip of a colour that lines up with none of its neighbours
//   '_'       a cell without a chip       'B' a cell with a level-1 blocker
//   ' '       no cell
// Jelly, deeper blockers, walls and power-ups go into `profile` (its own coordinates,
// row 0 at the top) before Build. Cells are addressed in board coordinates: x from the
// left, y from the bottom.
class MatchBoard : public testsupport::TestScene {
public:
  explicit MatchBoard(uint64_t seed = 11) : TestScene(seed, MusicOnly()) { profile->chipCount = 6; }

  // Sets the profile from the picture; Build afterwards.
  void Picture(const std::vector<std::string>& rows) {
    SizeFromPicture(rows);
    width = profile->width;
    height = profile->height;
    for (int py = 0; py < height; ++py)
      for (int x = 0; x < width; ++x) {
        const char c = rows[static_cast<size_t>(py)][static_cast<size_t>(x)];
        profile->SetSlot(x, py, c != ' ');
        int code = -1;
        if (c >= '1' && c <= '6')
          code = c - '0';
        else if (c == 'o')
          code = 0;
        profile->SetChip(x, py, code);
        if (c == 'B')
          profile->SetBlock(x, py, 1);
      }
  }
  // Profile row of board row y.
  int Row(int y) const { return height - 1 - y; }

  // Builds the board and lets its chips fall into their cells. Without generators no
  // chip is ever added.
  void Build(bool generators = false) {
    BuildField();
    if (!generators)
      RemoveGenerators();
  }
  void Build(const std::vector<std::string>& rows, bool generators = false) {
    Picture(rows);
    Build(generators);
  }
  // Build, then step until nothing moves.
  void BuildSettled(const std::vector<std::string>& rows, bool generators = false) {
    Build(rows, generators);
    Settle();
  }

  std::optional<Solution> Analyse(int x, int y) const {
    Slot* s = At(x, y);
    return s && s->slotForChip ? s->slotForChip->MatchAnaliz() : std::nullopt;
  }
  // The record the turn loop would resolve next: the first with the greatest potencial.
  std::optional<Solution> Best() const {
    const std::vector<Solution> all = session->FindSolutions();
    if (all.empty())
      return std::nullopt;
    Solution best = all.front();
    for (const Solution& s : all)
      if (s.potencial > best.potencial)
        best = s;
    return best;
  }

  int width = 0;
  int height = 0;

private:
  // Named music for the session tests, and no effect clips: playing one draws its
  // variant from the random source, and these boards are dealt from that source too.
  static AudioLibrary MusicOnly() {
    AudioLibrary library;
    auto menu = std::make_shared<engine::AudioClip>();
    menu->name = "Menu";
    auto fieldMusic = std::make_shared<engine::AudioClip>();
    fieldMusic->name = "Field";
    library.menuMusic = menu;
    library.fieldMusic = fieldMusic;
    return library;
  }
};

// The score bubbles shown so far, in the order the chips were scored: the cell each
// rose from, its points and the frame in which it appeared. Call Collect after every
// step (and after direct calls) to pick up the new ones.
class ScoreLog {
public:
  struct Entry {
    int x;
    int y;
    int32_t points;
    int64_t frame;
  };
  explicit ScoreLog(const MatchBoard& board) : board_(board) {}

  void Collect() {
    for (ScoreBubble* bubble : board_.rt.scene.FindObjectsOfType<ScoreBubble>(true)) {
      const engine::HandleId id = bubble->Id();
      if (!seen_.insert((static_cast<uint64_t>(id.slot) << 32) | id.generation).second)
        continue;
      // The bubble starts at the chip, and the chip stood in its cell: the nearest cell.
      const engine::Vec3 p = bubble->Object().Position();
      int x = -1;
      int y = -1;
      float best = 1e9f;
      for (int cx = 0; cx < board_.width; ++cx)
        for (int cy = 0; cy < board_.height; ++cy)
          if (const Slot* slot = board_.At(cx, cy)) {
            const float d = (slot->Object().Position() - p).Magnitude();
            if (d < best) {
              best = d;
              x = cx;
              y = cy;
            }
          }
      entries.push_back({x, y, bubble->score, static_cast<int64_t>(engine::TheTime().frameCount)});
    }
  }

  std::vector<Entry> entries;

private:
  const MatchBoard& board_;
  std::set<uint64_t> seen_;
};

// Steps until pred holds (at most maxFrames), collecting score bubbles after every
// step; the frames taken, or -1.
template <class Pred> int StepUntil(MatchBoard& b, ScoreLog& log, Pred pred, int maxFrames = 600) {
  for (int i = 1; i <= maxFrames; ++i) {
    b.Step();
    log.Collect();
    if (pred())
      return i;
  }
  return -1;
}

} // namespace matchtest
