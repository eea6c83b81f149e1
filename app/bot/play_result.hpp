#pragma once

#include "app/bot/headless_play.hpp"

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace chipfall::app {

// What the report keeps of one play: a few numbers. Its swaps are dropped as soon as it
// ends (a million plays would not fit otherwise); only a broken play keeps them.
struct PlayResult {
  bool won = false;
  uint8_t stars = 0; // 0 to 3; a loss has none
  int32_t score = 0;
  int32_t frames = 0;
  // Moves (Timer: seconds) left when a won play first met its goals; none on a loss.
  std::optional<double> leftAtWin;
  // Bit i: the level's target i was met at some frame (the first 64 targets are counted).
  uint64_t targetsMet = 0;

  bool operator==(const PlayResult&) const = default;
};

inline constexpr size_t kCountedTargets = 64;

// Stars of a play: on a win, how many of the level's three star scores its score reached.
int PlayStars(const LevelProfile& level, const PlayOutcome& play);
PlayResult ResultOf(const LevelProfile& level, const PlayOutcome& play);

// The plays of one level, in the order of their seeds, and the broken ones whole (with
// the seed that repeats each), in the same order.
struct LevelPlays {
  std::vector<PlayResult> plays;
  std::vector<std::pair<uint64_t, PlayOutcome>> broken;

  bool operator==(const LevelPlays&) const = default;
};

} // namespace chipfall::app
