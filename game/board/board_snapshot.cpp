/*
 * Copies the live board into a grid of plain values, following each cell from slot to holder to
 * chip. Where a link is missing the walk stops and the remaining fields keep their defaults. The
 * holder and chip pointers still refer to scene objects, so they are no copies.
 */
#include "game/board/board_snapshot.hpp"

#include "game/board/block.hpp"
#include "game/board/chip.hpp"
#include "game/board/field_assistant.hpp"
#include "game/board/jelly.hpp"
#include "game/board/slot.hpp"
#include "game/board/slot_for_chip.hpp"

namespace chipfall {

BoardSnapshot TakeBoardSnapshot(const FieldAssistant& board) {
  const int width = board.field ? board.field->width : 0;
  const int height = board.field ? board.field->height : 0;
  // Settled is read once here and passed to each chip's test below, so one state judges the whole
  // board.
  BoardSnapshot snapshot{Grid<CellSnapshot>(width, height), Chip::BoardSettled()};
  for (int x = 0; x < width; ++x)
    for (int y = 0; y < height; ++y) {
      const Slot* slot = board.GetSlot(x, y);
      if (!slot)
        continue;
      CellSnapshot& cell = snapshot.cells(x, y);
      cell.slot = true;
      if (const Block* block = slot->GetBlock())
        cell.block = block->level;
      // The last layer's object lasts to the end of the frame it was taken off in.
      if (const Jelly* jelly = slot->GetJelly(); jelly && !jelly->Object().IsDestroyRequested())
        cell.jelly = jelly->level;
      // Only right and top are stored: a wall between (2,3) and (3,3) is wallV of (2,3).
      cell.wallV = slot->HasWall(Side::Right);
      cell.wallH = slot->HasWall(Side::Top);
      cell.exit = slot->exit;
      cell.holder = slot->slotForChip.Get();
      const Chip* chip = cell.holder ? cell.holder->GetChip() : nullptr;
      if (!chip)
        continue;
      // A power-up has both plain and item false.
      cell.chip = {.object = chip,
                   .id = chip->id,
                   .potencial = chip->GetPotencial(),
                   .plain = chip->chipType == ChipType::SimpleChip,
                   .item = chip->chipType == ChipType::DropItem,
                   .destroying = chip->destroing,
                   .matchable = chip->IsMatchebleIn(chip->parentSlot.Get(), snapshot.settled)};
    }
  return snapshot;
}

} // namespace chipfall
