#pragma once

#include "game/board/module.hpp"

#include "engine/scene/scene.hpp"
#include "game/board/solution.hpp"
#include "game/level/side.hpp"

#include <optional>

namespace chipfall {

class Chip;
class Slot;

// The chip holder of a cell: the one chip that belongs to it.
//
// Invariant kept by SetChip: chip c belongs to cell s exactly when s's holder has
// chip == c and c.parentSlot is that holder.
class SlotForChip : public engine::ComponentOf<SlotForChip> {
public:
  engine::Ref<Chip> chip;
  engine::Ref<Slot> slot;

  // slot's neighbour in that direction, or none.
  Slot* operator[](Side side) const;
  Chip* GetChip() const;
  // Makes c the chip of this cell (and its child in the hierarchy) without moving it;
  // the cell c came from is left empty.
  void SetChip(Chip* c);
  // Starts the destruction of the chip and empties the holder at once
  // (game/board/slot_crush.cpp).
  void CrushChip();

  // ---- Match analysis (game/match/match_analysis.cpp) ----

  // The line or lines of three or more chips of this cell's chip colour through this
  // cell, or none: none also when the cell has no chip or its chip may not be matched.
  // Only reads the board.
  std::optional<Solution> MatchAnaliz() const;

protected:
  void OnCreate() override;
};

} // namespace chipfall
