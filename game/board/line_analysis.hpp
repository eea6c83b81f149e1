#pragma once

#include "game/board/module.hpp"

#include "game/board/solution.hpp"

#include <cstdint>
#include <optional>

namespace chipfall {

// The lines of colour `id` through cell (x, y) of a board of width x height cells, the
// analysis of MatchAnaliz over any reading of the board. `counts(cx, cy)` gives the
// potencial of the chip at (cx, cy) when it extends the run (a chip of colour `id` that
// may be matched), or nothing where the run ends. `potencial` is the centre chip's.
template <class Counts>
std::optional<Solution> AnalizeLines(int x, int y, int32_t id, int32_t potencial, int width, int height,
                                     const Counts& counts) {
  // Walks one step (dx, dy) at a time while the chips count; the run length, and the
  // weights added to sum. The board edge, a hole, an empty cell, a foreign colour or a
  // chip not ready ends the run; walls do not.
  const auto run = [&](int dx, int dy, int32_t& sum) {
    int32_t length = 0;
    for (int cx = x + dx, cy = y + dy; cx >= 0 && cy >= 0 && cx < width && cy < height; cx += dx, cy += dy) {
      const std::optional<int32_t> weight = counts(cx, cy);
      if (!weight)
        break;
      ++length;
      sum += *weight;
    }
    return length;
  };
  Solution s;
  int32_t across = 0;
  int32_t upDown = 0;
  s.posH = run(1, 0, across);
  s.negH = run(-1, 0, across);
  s.posV = run(0, 1, upDown);
  s.negV = run(0, -1, upDown);

  const int32_t H = s.posH + s.negH;
  const int32_t V = s.posV + s.negV;
  if (H < 2 && V < 2)
    return std::nullopt;
  s.h = H >= 2;
  s.v = V >= 2;
  s.x = x;
  s.y = y;
  s.id = id;
  s.count = 1 + (s.h ? H : 0) + (s.v ? V : 0);
  s.potencial = (s.v ? upDown : 0) + (s.h ? across : 0) + potencial;
  return s;
}

} // namespace chipfall
