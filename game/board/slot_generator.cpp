#include "game/board/slot_generator.hpp"

#include "engine/runtime.hpp"
#include "game/board/block.hpp"
#include "game/board/chip.hpp"
#include "game/board/field_assistant.hpp"
#include "game/board/session_state.hpp"
#include "game/board/slot.hpp"
#include "game/board/slot_for_chip.hpp"

#include <cmath>
#include <limits>

namespace chipfall {

void SlotGenerator::OnCreate() {
  slot = Object().GetComponent<Slot>();
  slotForChip = Object().GetComponent<SlotForChip>();
}

void SlotGenerator::OnUpdate() {
  const SessionState* session = SessionState::main.Get();
  if (!session || !session->CanIGravity())
    return;
  Slot* cell = slot.Get();
  const SlotForChip* holder = slotForChip.Get();
  if (!cell || !holder)
    return;
  chip = holder->chip;
  if (chip || cell->block)
    return;
  // Game time stands still while the game is paused. lastTime keeps that time as a
  // float, up to one step of float precision off the true time of the spawn; allow for
  // that step, or about every other spawn would slip a frame past its delay.
  const double now = World().time.time;
  const double precision =
      static_cast<double>(std::nextafter(lastTime, std::numeric_limits<float>::infinity()) - lastTime);
  if (now + precision < static_cast<double>(lastTime) + static_cast<double>(delay))
    return;
  lastTime = static_cast<float>(now);
  if (!auto_ && cell->y != FieldAssistant::height() - 1) {
    // Below the top row the cell is filled by falling and sliding chips only.
    World().scene.Destroy(this);
    return;
  }
  FieldAssistant* field = FieldAssistant::main.Get();
  if (!field)
    return;
  const engine::Vec3 start = Object().Position() + engine::Vec3{0.0f, spawnHeight, 0.0f};
  SessionState* state = SessionState::main.Get();
  if (state && field->dropSchedule.ItemDue(state->play())) {
    field->GetNewDropItem(cell->x, cell->y, start);
    state->Report(PlayEventKind::ItemEntered);
    return;
  }
  field->GetNewSimpleChip(cell->x, cell->y, start);
}

} // namespace chipfall
