#pragma once

#include "game/level/module.hpp"

#include "game/level/grid.hpp"

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {
class Runtime;
}

namespace chipfall {

class LevelProfile;

// The board description of the level being played, in board coordinates (y from the
// bottom): the profile's cell layers copied by CopyProfile, plus the colours
// FirstChipGeneration deals. It is what the board was built from, not a mirror of it:
// the scene's cells hold the board as it stands (game/board/board_snapshot.hpp reads it).
// The grids are the layers of the table in game/level/board_layers.hpp.
class Field {
public:
  Field(int w, int h);

  int32_t width = 0;
  int32_t height = 0;
  int32_t chipCount = 0; // set by the caller
  Grid<bool> slots;
  Grid<int32_t> chips;
  Grid<int32_t> powerUps;
  Grid<int32_t> blocks;
  Grid<int32_t> jellies;
  Grid<bool> wallsH; // wall between the cell and the cell above it
  Grid<bool> wallsV; // wall between the cell and the cell to its right
  Grid<bool> exits;  // items leave the board here
  Grid<bool> drops;  // an item instead of a chip

  // False outside the board.
  bool GetSlot(int x, int y) const;
  // 0 outside the board.
  int GetChip(int x, int y) const;

  // Turns the chip codes (0 random, 1..6 colour group, negative none) into colour ids
  // 0..5 or -1, with no two orthogonally adjacent random cells of one colour. Draws from
  // world's random source and warns in its log.
  void FirstChipGeneration(engine::Runtime& world);
  // Draws a value 1..chipCount for (x, y); with unmatching, one that differs from the
  // four orthogonal neighbours. When no value can differ, the last draw stays and a
  // warning is logged.
  void NewRandomChip(engine::Runtime& world, int x, int y, bool unmatching);

  // Draws before NewRandomChip gives up on a cell that seems to have no free value.
  static constexpr int maxRedraws = 100;
};

// Copying a profile's cell codes into a field, one layer each (BoardLayer::Copy), with
// the rows flipped: board cell (x, y) is profile entry (x, height - 1 - y), and board
// wallsH (x, y) is profile wallH (x, height - 2 - y). Only the field's width x height
// cells are written; profile entries outside them are never read. Board wallsH in the
// top row and wallsV in the right-hand column stay false: they would face no cell.
void CopySlots(const LevelProfile& profile, Field& field);
void CopyChips(const LevelProfile& profile, Field& field);
void CopyPowerups(const LevelProfile& profile, Field& field);
void CopyBlocks(const LevelProfile& profile, Field& field);
void CopyJellies(const LevelProfile& profile, Field& field);
void CopyWallsH(const LevelProfile& profile, Field& field);
void CopyWallsV(const LevelProfile& profile, Field& field);
// Every layer of the table.
void CopyProfile(const LevelProfile& profile, Field& field);

} // namespace chipfall
