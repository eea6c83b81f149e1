#pragma once

#include "game/level/level_profile.hpp"

#include <random>

namespace chipfall::soak {

// The colour counts random levels draw from. Two or three colours can cascade without
// end today, so the soak keeps to 4..6 until that is bounded.
struct ColourRange {
  int least = 4;
  int most = 6;
};

// The fewest cells a random level has. Fewer cells than that with many colours may allow
// no move in any arrangement: the shuffle gives up and the level can never end (seen on
// 3 x 3 boards with holes and 6 colours); that belongs to bounding stalled play, not here.
inline constexpr int kLeastCells = 16;

// A random level that the level checker accepts: 3..12 cells a side, with holes,
// blockers, jelly, walls, colour groups and power-ups, any goal, and a colour count
// within `colours`. Drawn from `pick` alone, so a seed gives the same level again.
LevelProfile RandomLevel(std::mt19937& pick, ColourRange colours = {});

} // namespace chipfall::soak
