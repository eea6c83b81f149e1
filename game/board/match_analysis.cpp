#include "game/board/chip.hpp"
#include "game/board/field_assistant.hpp"
#include "game/board/session_state.hpp"
#include "game/board/slot.hpp"
#include "game/board/slot_for_chip.hpp"
#include "game/level/utils.hpp"

namespace chipfall {

bool Chip::IsMatcheble() const {
  if (destroing)
    return false;
  // With nothing moving anywhere the board is settled, whatever stands around the chip.
  const SessionState* session = SessionState::main.Get();
  if (!session || session->gravity() == 0)
    return true;
  if (move)
    return false;
  const SlotForChip* holder = parentSlot.Get();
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

namespace {

// The chip at (x, y) extends a run of colour id: the cell exists, holds a chip of that
// colour, and the chip may be matched now.
Chip* Counts(const FieldAssistant& board, int x, int y, int32_t id) {
  const Slot* slot = board.GetSlot(x, y);
  if (!slot)
    return nullptr;
  Chip* chip = slot->GetChip();
  if (!chip || chip->id != id || !chip->IsMatcheble())
    return nullptr;
  return chip;
}

// Walks from (x, y) one step (dx, dy) at a time while the chips count; returns the run
// length and adds the chips' weights to sum. The board edge, a hole, an empty cell, a
// foreign colour or a chip not ready ends the run; walls do not.
int32_t Run(const FieldAssistant& board, int x, int y, int dx, int dy, int32_t id, int32_t& sum) {
  const int width = FieldAssistant::width();
  const int height = FieldAssistant::height();
  int32_t run = 0;
  for (int cx = x + dx, cy = y + dy; cx >= 0 && cy >= 0 && cx < width && cy < height; cx += dx, cy += dy) {
    const Chip* chip = Counts(board, cx, cy, id);
    if (!chip)
      break;
    ++run;
    sum += chip->GetPotencial();
  }
  return run;
}

} // namespace

std::optional<Solution> SlotForChip::MatchAnaliz() const {
  const Chip* c = chip.Get();
  if (!c || !c->IsMatcheble())
    return std::nullopt;
  const Slot* cell = slot.Get();
  const FieldAssistant* board = FieldAssistant::main.Get();
  if (!cell || !board)
    return std::nullopt;

  const int x = cell->x;
  const int y = cell->y;
  Solution s;
  int32_t across = 0;
  int32_t upDown = 0;
  s.posH = Run(*board, x, y, 1, 0, c->id, across);
  s.negH = Run(*board, x, y, -1, 0, c->id, across);
  s.posV = Run(*board, x, y, 0, 1, c->id, upDown);
  s.negV = Run(*board, x, y, 0, -1, c->id, upDown);

  const int32_t H = s.posH + s.negH;
  const int32_t V = s.posV + s.negV;
  if (H < 2 && V < 2)
    return std::nullopt;
  s.h = H >= 2;
  s.v = V >= 2;
  s.x = x;
  s.y = y;
  s.id = c->id;
  s.count = 1 + (s.h ? H : 0) + (s.v ? V : 0);
  s.potencial = (s.v ? upDown : 0) + (s.h ? across : 0) + c->GetPotencial();
  return s;
}

} // namespace chipfall
