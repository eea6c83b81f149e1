#include "game/chips/drop_item.hpp"

#include "game/board/chip.hpp"
#include "game/board/session_state.hpp"
#include "game/board/slot.hpp"
#include "game/board/slot_for_chip.hpp"

namespace chipfall {

void DropItem::OnCreate() { Adopt(ChipType::DropItem); }

engine::Routine DropItem::DestroyChipFunction() {
  // Chip::DestroyChip marked it; the mark comes off at once, so the holder keeps it.
  if (Chip* c = chip.Get(); c && !leaving_)
    c->destroing = false;
  co_return;
}

void DropItem::OnUpdate() {
  Chip* c = chip.Get();
  if (leaving_ || !c || c->move || c->destroing)
    return;
  const SlotForChip* holder = c->parentSlot.Get();
  const Slot* cell = holder ? holder->slot.Get() : nullptr;
  if (!cell || !cell->exit || !Chip::Coincide(c->Object().Position(), holder->Object().Position()))
    return;
  StartRoutine(Leave());
}

engine::Routine DropItem::Leave() {
  leaving_ = true;
  if (Chip* c = chip.Get())
    c->destroing = true;
  // Counted as it sets off, so a level won by it is judged once the board is quiet.
  if (SessionState* session = SessionState::main.Get())
    session->Report(PlayEventKind::ItemLeft);
  // The bells of a bomb's birth: the game's sound of something won.
  co_await LeaveLikePlainChip("ItemDown", "CreateBomb");
}

} // namespace chipfall
