/*
 * Hands a chip from one cell's holder to another's, keeping both sides of the link in step and
 * waking gravity around each cell.
 */
#include "game/board/slot_for_chip.hpp"

#include "game/board/chip.hpp"
#include "game/board/slot.hpp"
#include "game/board/slot_gravity.hpp"

namespace chipfall {

void SlotForChip::OnCreate() { slot = Object().GetComponent<Slot>(); }

Slot* SlotForChip::operator[](Side side) const {
  Slot* s = slot.Get();
  return s ? (*s)[side] : nullptr;
}

Chip* SlotForChip::GetChip() const { return chip.Get(); }

void SlotForChip::SetChip(Chip* c) {
  if (!c)
    return;
  // The displaced chip stays where it is; the caller moves or destroys it.
  if (Chip* old = chip.Get())
    old->parentSlot = nullptr;
  chip = c;
  c->Object().SetParent(&Object(), true);
  // If c was already this cell's chip, its parentSlot was cleared above, so this branch is skipped
  // and chip stays set.
  if (SlotForChip* from = c->parentSlot.Get()) {
    from->chip = nullptr;
    if (Slot* fromSlot = from->slot.Get())
      SlotGravity::ChipLeft(*fromSlot);
  }
  c->parentSlot = this;
  if (Slot* s = slot.Get())
    SlotGravity::ChipArrived(*s);
}

} // namespace chipfall
