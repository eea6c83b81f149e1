#pragma once

#include "game/chips/module.hpp"

#include "game/chips/chip_kind.hpp"

namespace chipfall {

// A Drop level's item: a piece that falls and slides as chips do but is never matched
// (Chip::IsMatcheble) and never destroyed, and that leaves the board once it rests on
// an exit cell (Slot::exit), even while the board around it still moves.
class DropItem : public engine::ComponentOf<DropItem, ChipKind> {
public:
  // Refuses: a line, a blast, a colour bomb or the cut booster leave the item whole in
  // its cell, unscored.
  engine::Routine DestroyChipFunction() override;
  // It is on its way out at an exit.
  bool Leaving() const { return leaving_; }

protected:
  void OnCreate() override;
  // Leaves at an exit once the item stands on it.
  void OnUpdate() override;

private:
  engine::Routine Leave();

  bool leaving_ = false;
};

} // namespace chipfall
