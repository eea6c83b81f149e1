#pragma once

#include "game/chips/module.hpp"

#include "game/chips/chip_kind.hpp"

namespace chipfall {

// A plain coloured chip.
class SimpleChip : public engine::ComponentOf<SimpleChip, ChipKind> {
public:
  // Shrinks away with "Minimizing" and "ChipCrush", leaves its cell after 0.1 s.
  engine::Routine DestroyChipFunction() override;

protected:
  void OnCreate() override;
};

} // namespace chipfall
