#pragma once

#include "game/board/module.hpp"

#include <cstdint>

namespace chipfall {

// One cell's match, as seen from that cell: made by SlotForChip::MatchAnaliz, resolved
// by SessionAssistant::MatchSolution. The caller owns it; nothing keeps it afterwards.
// Reached as SessionAssistant::Solution too.
struct Solution {
  // Chips in the match, the analysed one included; only qualifying lines count.
  int32_t count = 0;
  // Worth of the match: the ranking of matches and moves.
  int32_t potencial = 0;
  // Colour id of the analysed chip.
  int32_t id = 0;
  // The analysed cell, in board coordinates.
  int32_t x = 0;
  int32_t y = 0;
  // The up-down line qualifies (at least two equal chips above and below together).
  bool v = false;
  // The across line qualifies (at least two equal chips right and left together).
  bool h = false;
  // Runs of equal chips beside the cell, kept as counted even when their line does not
  // qualify: above, below, right, left.
  int32_t posV = 0;
  int32_t negV = 0;
  int32_t posH = 0;
  int32_t negH = 0;
};

} // namespace chipfall
