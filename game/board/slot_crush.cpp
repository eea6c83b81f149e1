#include "engine/runtime.hpp"
#include "game/board/chip.hpp"
#include "game/board/slot.hpp"
#include "game/board/slot_for_chip.hpp"
#include "game/board/slot_gravity.hpp"

namespace chipfall {

void SlotForChip::CrushChip() {
  Chip* c = chip.Get();
  if (!c)
    return;
  c->DestroyChip();
  // A power-up born in this very event refuses and stays, whole, in its cell.
  if (!c->destroing)
    return;
  // The cell is free at once, even while the chip plays its destruction.
  chip = nullptr;
  if (const Slot* cell = slot.Get())
    SlotGravity::ChipLeft(*cell);
}

void Slot::CrushChip() {
  SlotForChip* holder = slotForChip.Get();
  if (!holder) {
    World().log.Error("I dont have any chip!!! P.S. My name is " + Object().Name());
    return;
  }
  holder->CrushChip();
}

} // namespace chipfall
