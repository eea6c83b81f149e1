/*
 * Sets the chip's type on creation and hands destruction to the shared plain-chip routine.
 */
#include "game/chips/simple_chip.hpp"

namespace chipfall {

void SimpleChip::OnCreate() { Adopt(ChipType::SimpleChip); }

engine::Routine SimpleChip::DestroyChipFunction() { return LeaveLikePlainChip("Minimizing", "ChipCrush"); }

} // namespace chipfall
