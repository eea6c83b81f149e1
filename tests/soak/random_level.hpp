#pragma once

#include "game/level/level_profile.hpp"

#include <random>

namespace chipfall::soak {

// The colour counts random levels draw from: the checker refuses fewer than three on a
// board that refills, and random boards always refill.
struct ColourRange {
  int least = 3;
  int most = 6;
};

// The fewest cells a random level has. A board with fewer may allow no move at all; the
// level then ends by itself, but the soak wants to see swaps.
inline constexpr int kLeastCells = 6;

// A random level that the level checker accepts: 3..12 cells a side, with holes,
// blockers, jelly, walls, colour groups and power-ups, any goal, and a colour count
// within `colours`. Drawn from `pick` alone, so a seed gives the same level again.
LevelProfile RandomLevel(std::mt19937& pick, ColourRange colours = {});

} // namespace chipfall::soak
