#include "game/board/slot_for_chip.hpp"

#include "game/board/chip.hpp"
#include "game/board/field_assistant.hpp"
#include "game/board/slot.hpp"
#include "game/board/slot_gravity.hpp"

namespace chipfall {

namespace {

void WriteMirror(int x, int y, int32_t value) {
  FieldAssistant* fa = FieldAssistant::main.Get();
  if (fa && fa->field && fa->field->chips.Contains(x, y))
    fa->field->chips(x, y) = value;
}

} // namespace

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
  if (SlotForChip* from = c->parentSlot.Get()) {
    from->chip = nullptr;
    if (Slot* fromSlot = from->slot.Get()) {
      WriteMirror(fromSlot->x, fromSlot->y, -1);
      SlotGravity::ChipLeft(*fromSlot);
    }
  }
  c->parentSlot = this;
  if (Slot* s = slot.Get()) {
    WriteMirror(s->x, s->y, c->id);
    SlotGravity::ChipArrived(*s);
  }
}

} // namespace chipfall
