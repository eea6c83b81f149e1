#include "game/board/chip.hpp"
#include "game/board/field_assistant.hpp"
#include "game/board/line_analysis.hpp"
#include "game/board/session_state.hpp"
#include "game/board/slot.hpp"
#include "game/board/slot_for_chip.hpp"
#include "game/level/utils.hpp"

namespace chipfall {

bool Chip::IsMatcheble() const { return IsMatchebleIn(parentSlot.Get()); }

bool Chip::IsMatchebleIn(const SlotForChip* holder) const { return IsMatchebleIn(holder, BoardSettled()); }

bool Chip::BoardSettled() {
  const SessionState* session = SessionState::main.Get();
  return !session || session->gravity() == 0;
}

bool Chip::IsMatchebleIn(const SlotForChip* holder, bool settled) const {
  // A Drop level's item never lines up.
  if (destroing || chipType == ChipType::DropItem)
    return false;
  // With nothing moving anywhere the board is settled, whatever stands around the chip.
  if (settled)
    return true;
  if (move)
    return false;
  if (!holder || !Coincide(Object().Position(), holder->Object().Position()))
    return false;
  if (velocity != 0.0f)
    return false;
  // An empty cell beside the chip that a falling chip can reach will be filled soon, and
  // the line through it may change before this one could be resolved.
  for (Side side : Utils::straightSides) {
    const Slot* n = (*holder)[side];
    if (n && n->gravity && !n->GetShadow() && !n->GetChip())
      return false;
  }
  return true;
}

std::optional<Solution> SlotForChip::MatchAnaliz() const {
  const Chip* c = chip.Get();
  if (!c || !c->IsMatcheble())
    return std::nullopt;
  const Slot* cell = slot.Get();
  const FieldAssistant* board = FieldAssistant::main.Get();
  if (!cell || !board)
    return std::nullopt;

  // A chip extends the run when its cell exists and it is of the colour and may be
  // matched now.
  const auto counts = [&](int cx, int cy) -> std::optional<int32_t> {
    const Slot* other = board->GetSlot(cx, cy);
    const Chip* found = other ? other->GetChip() : nullptr;
    if (!found || found->id != c->id || !found->IsMatcheble())
      return std::nullopt;
    return found->GetPotencial();
  };
  return AnalizeLines(cell->x, cell->y, c->id, c->GetPotencial(), FieldAssistant::width(),
                      FieldAssistant::height(), counts);
}

} // namespace chipfall
