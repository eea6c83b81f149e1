/*
 * Makes a bomb of one tapped plain chip: input is locked, the board comes to rest, a tap picks the
 * chip, its cell gets the power-up and the page closes. The use is reported only after a pick, so
 * a page closed earlier reports none.
 */
#include "game/boosters/booster_finger.hpp"
#include "engine/runtime.hpp"

#include "game/board/chip.hpp"
#include "game/board/field_assistant.hpp"
#include "game/board/slot.hpp"
#include "game/board/slot_for_chip.hpp"
#include "game/boosters/control_lock.hpp"
#include "game/session/session_assistant.hpp"

namespace chipfall {

void BoosterFinger::OnEnable() { StartRoutine(Finger()); }

engine::Routine BoosterFinger::Finger() {
  // TurnController(false) for as long as this routine runs.
  const ControlLock input = ControlLock::Take();
  co_await BoardAtRest();
  engine::Ref<Chip> targetChip;
  co_await PickTarget(true, targetChip);
  const Chip* chip = targetChip.Get();
  if (!chip)
    co_return;
  // PickTarget takes only a chip with a parent and a slot, so neither link is tested here.
  const Slot* cell = chip->parentSlot->slot.Get();
  if (FieldAssistant* board = FieldAssistant::main.Get())
    board->AddPowerup(cell->x, cell->y, Powerup::SimpleBomb);
  if (SessionAssistant* session = SessionAssistant::main.Get()) {
    session->Report(PlayEventKind::BoosterUsed);
    session->MatchingCounter();
  }
  CloseBooster();
}

} // namespace chipfall
