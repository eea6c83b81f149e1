#pragma once

#include "game/chips/module.hpp"

#include "engine/core/math.hpp"
#include "game/chips/chip_kind.hpp"

#include <cstdint>

namespace chipfall {

class FieldAssistant;

// A line bomb: destroys its whole row and column.
class CrossBomb : public engine::ComponentOf<CrossBomb, ChipKind> {
public:
  // The session's event count when the power-up was made; it refuses destruction in
  // that same event.
  int32_t birth = 0;

  // Leaves its cell at once; 0.3 s later hits every cell of its row and column and
  // pushes the chips nearby.
  engine::Routine DestroyChipFunction() override;

protected:
  void OnCreate() override;

private:
  // One cell of the row or column: its blocker, its jelly, then its chip (5 points).
  static void HitCell(FieldAssistant& field, int x, int y);
};

} // namespace chipfall
