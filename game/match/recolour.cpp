#include "game/match/recolour.hpp"

#include "engine/runtime.hpp"
#include "game/board/chip.hpp"
#include "game/board/slot.hpp"
#include "game/board/slot_for_chip.hpp"

#include <vector>

namespace chipfall::match {

namespace {

bool IsPlain(const Chip* c) { return c && !c->destroing && c->chipType == ChipType::SimpleChip; }

int ColourCount(const FieldAssistant& board) { return board.field ? board.field->chipCount : 0; }

// The cells of the board holding a plain chip, column by column from the left.
std::vector<Slot*> PlainCells(const FieldAssistant& board) {
  std::vector<Slot*> cells;
  for (int x = 0; x < board.slots.Width(); ++x)
    for (int y = 0; y < board.slots.Height(); ++y)
      if (Slot* slot = board.GetSlot(x, y); slot && slot->slotForChip && IsPlain(slot->GetChip()))
        cells.push_back(slot);
  return cells;
}

void Replace(FieldAssistant& board, Slot& cell, int colour) {
  Chip* old = cell.GetChip();
  if (old->id == colour)
    return;
  old->HideChip();
  // Made where it belongs, the chip is at rest at once, as the one it replaces was.
  if (Chip* fresh = board.GetNewSimpleChip(cell.x, cell.y, cell.Object().Position(), colour))
    fresh->SetMoving(false);
}

// A colour of the level that leaves the cell in no line, tried from a random start so that
// no colour is favoured; -1 when every colour makes one.
int ColourWithoutLine(FieldAssistant& board, Slot& cell) {
  Chip* chip = cell.GetChip();
  SlotForChip& holder = *cell.slotForChip.Get();
  const int count = ColourCount(board);
  const int start = count > 0 ? board.World().random.Range(0, count) : 0;
  const int own = chip->id;
  int found = -1;
  for (int k = 0; k < count && found < 0; ++k) {
    // A trial in the chip's record only, undone at once.
    chip->id = (start + k) % count;
    if (!holder.MatchAnaliz())
      found = chip->id;
  }
  chip->id = own;
  return found;
}

} // namespace

int QuietLines(FieldAssistant& board) {
  int changed = 0;
  for (Slot* cell : PlainCells(board)) {
    if (!cell->slotForChip->MatchAnaliz())
      continue;
    const int colour = ColourWithoutLine(board, *cell);
    if (colour >= 0 && colour != cell->GetChip()->id) {
      Replace(board, *cell, colour);
      ++changed;
    }
  }
  return changed;
}

void RedealColours(FieldAssistant& board) {
  const int count = ColourCount(board);
  if (count <= 0)
    return;
  for (Slot* cell : PlainCells(board))
    Replace(board, *cell, board.World().random.Range(0, count));
  QuietLines(board);
}

} // namespace chipfall::match
