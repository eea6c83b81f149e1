#pragma once

#include "engine/runtime.hpp"
#include "game/level/module.hpp"

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace chipfall {

class LevelProfile;

// A width x height array indexed [x, y] in board coordinates (x from the left, y from
// the bottom). Indices must lie on the grid; that is the caller's job (asserted).
template <class T> class Grid {
public:
  Grid() = default;
  Grid(int width, int height) : width_(width), height_(height), cells_(Size(width, height), T{}) {}

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

  typename std::vector<T>::reference operator()(int x, int y) {
    assert(Contains(x, y));
    return cells_[static_cast<std::size_t>(x) * static_cast<std::size_t>(height_) +
                  static_cast<std::size_t>(y)];
  }
  typename std::vector<T>::const_reference operator()(int x, int y) const {
    assert(Contains(x, y));
    return cells_[static_cast<std::size_t>(x) * static_cast<std::size_t>(height_) +
                  static_cast<std::size_t>(y)];
  }

private:
  static std::size_t Size(int w, int h) {
    return w > 0 && h > 0 ? static_cast<std::size_t>(w) * static_cast<std::size_t>(h) : 0;
  }
  int width_ = 0;
  int height_ = 0;
  std::vector<T> cells_;
};

// The board description of the level being played, in board coordinates.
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

// Copying a profile's cell codes into a field, one array per board build step, with the
// rows flipped: board cell (x, y) is profile entry (x, height - 1 - y), and board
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
// All seven of the above.
void CopyProfile(const LevelProfile& profile, Field& field);

} // namespace chipfall
