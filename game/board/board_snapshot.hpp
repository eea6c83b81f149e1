#pragma once

#include "game/board/module.hpp"

#include "game/level/grid.hpp"

#include <cstdint>

namespace chipfall {

class Chip;
class FieldAssistant;
class SlotForChip;

// The chip of a cell in a snapshot. Its facts go with it when a trial exchanges the
// chips of two cells.
struct ChipSnapshot {
  const Chip* object = nullptr; // none: the cell holds no chip
  int32_t id = -1;              // colour id
  int32_t potencial = 0;        // match weight
  bool plain = false;           // a plain chip, not a power-up
  bool item = false;            // a Drop level's item: neither a chip nor a power-up
  bool destroying = false;      // its destruction has begun
  bool matchable = false;       // it may be matched in the cell it belongs to
};

// One cell of the board as it stands, in the layers of the board model (the meanings of
// Field's grids), read from the scene rather than from the build's description.
struct CellSnapshot {
  bool slot = false;  // the cell exists
  int32_t block = 0;  // blocker level; 0 none, or one just knocked down
  int32_t jelly = 0;  // jelly level; 0 none, or the last layer just taken off
  bool wallV = false; // a wall between the cell and the cell to its right
  bool wallH = false; // a wall between the cell and the cell above it
  bool exit = false;  // a Drop level's items leave the board here
  const SlotForChip* holder = nullptr;
  ChipSnapshot chip;
};

// The whole board at one moment, in board coordinates (x from the left, y from the
// bottom), the size of the board's field.
struct BoardSnapshot {
  Grid<CellSnapshot> cells;
  bool settled = false; // Chip::BoardSettled() when it was taken

  // None outside the board.
  CellSnapshot* At(int x, int y) { return cells.Contains(x, y) ? &cells(x, y) : nullptr; }
  const CellSnapshot* At(int x, int y) const { return cells.Contains(x, y) ? &cells(x, y) : nullptr; }
};

// Reads every cell of the board once. Without a field the snapshot has no cells.
BoardSnapshot TakeBoardSnapshot(const FieldAssistant& board);

} // namespace chipfall
