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

// A random level that the level checker accepts: 3..12 cells a side, with holes,
// blockers, jelly, walls, colour groups and power-ups, any goal, and a colour count
// within `colours`. Drawn from `pick` alone, so a seed gives the same level again.
LevelProfile RandomLevel(std::mt19937& pick, ColourRange colours = {});

} // namespace chipfall::soak
