#pragma once

#include "game/level/level_profile.hpp"

#include <string>
#include <vector>

namespace chipfall::soak {

// How a soak play ends: the moves it made and every broken rule it saw, each with the
// frame and, for a board rule, the cell.
struct SoakOutcome {
  // The swaps asked for (kept or slid back), as `chipfall run --swap` takes them:
  // "X,Y,SIDE@FRAME", so that the play can be repeated by the runner with the same seed.
  std::vector<std::string> swaps;
  long frames = 0;    // frames stepped
  bool ended = false; // the level ended on its own (a win or lose page)
  std::vector<std::string> faults;
};

// The frames one play may take before it counts as never ending: ten minutes of play.
inline constexpr long kSoakFrameCap = 36000;

// Plays the level in a fresh runtime seeded with `seed`: whenever the board has been at
// rest for a moment the rules of a resting board are checked and a random chip is asked
// to Swap towards a random side (the swaps draw from their own generator seeded from
// `seed`, so a play is reproducible). A "no more moves" or "no more time" offer is
// declined, so every level ends. Stops at the end of the level or after `frameCap`.
SoakOutcome PlaySoak(const LevelProfile& level, unsigned seed, long frameCap = kSoakFrameCap);

} // namespace chipfall::soak
