#pragma once

#include "game/chips/module.hpp"

#include "engine/core/math.hpp"
#include "game/chips/chip_kind.hpp"

#include <cstdint>

namespace chipfall {

// A bomb: destroys the eight cells around it.
class SimpleBomb : public engine::ComponentOf<SimpleBomb, ChipKind> {
public:
  // The session's event count when the power-up was made; it refuses destruction in
  // that same event.
  int32_t birth = 0;

  // Leaves its cell at once; 0.3 s later hits the 3 x 3 square around it (walls and
  // holes shelter nothing) and pushes the chips nearby.
  engine::Routine DestroyChipFunction() override;
  // One neighbour's share of the blast: its chip (5 points), its blocker and its jelly.
  // Nothing happens where there is no cell.
  void NeighborMustDie(int x, int y);

protected:
  void OnCreate() override;
};

} // namespace chipfall
