#pragma once

#include "game/board/module.hpp"

#include "engine/scene/scene.hpp"

#include <cstdint>

namespace chipfall {

// A wall between two orthogonally adjacent cells. Initialize cuts the neighbour links it
// closes; a wall that faces a missing cell removes itself.
class Wall : public engine::ComponentOf<Wall> {
public:
  // The cell the wall belongs to; the builder always overwrites these.
  int32_t x = 4;
  int32_t y = 3;
  // true: between (x, y) and (x, y + 1); false: between (x, y) and (x + 1, y).
  bool h = false;

  void Initialize();
};

} // namespace chipfall
