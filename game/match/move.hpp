#pragma once

#include "game/match/module.hpp"

#include "game/board/solution.hpp"

#include <cstdint>
#include <optional>
#include <vector>

namespace chipfall {

// A swap of two neighbouring chips that the player could make with effect. Every
// FindMoves call makes new ones.
struct Move {
  int32_t fromX = 0;
  int32_t fromY = 0;
  // (fromX + 1, fromY) for an across pair, (fromX, fromY + 1) for an up-down pair.
  int32_t toX = 0;
  int32_t toY = 0;
  // The better of the matches the swap would make; none for two power-ups brought
  // together without a line.
  std::optional<Solution> solution;
  // The potencial of the matches at both cells together; 0 when the swap makes none.
  int32_t potencial = 0;
};

namespace match {

// Every swap that makes a line or brings two power-ups of different colours together,
// on the current board: all across pairs first, then all up-down pairs, each column from
// the left and within it from the bottom. Empty on an inactive board or without a
// level. Leaves the board exactly as it was.
std::vector<Move> FindMoves();
// Exchanges the chips of the move's two cells in the board's records only, without
// animation; a second call exchanges them back. Nothing when either chip is missing.
void AnalizSwap(const Move& m);

} // namespace match
} // namespace chipfall
