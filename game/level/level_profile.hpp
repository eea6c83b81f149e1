#pragma once

#include "game/level/module.hpp"

#include "engine/runtime_local.hpp"
#include "game/level/level_kinds.hpp"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace chipfall {

// The authored description of one level, the board model: its cell arrays are the
// layers of the table in game/level/board_layers.hpp (name, file characters, default,
// row rule, copy), flat, one entry per cell of the largest board, at index
// y * maxSize + x; profile row 0 is the top row of the board.
//
// Copying a profile copies its cell arrays too (value semantics); GetClone is the one
// way to get a second profile that shares them.
class LevelProfile {
public:
  static constexpr int maxSize = 12;
  static constexpr int cellCount = maxSize * maxSize;

  template <class T> using CellArray = std::array<T, cellCount>;

  // The current level of the runtime; empty until the first level is chosen. Refers to
  // the chosen button's profile itself, not to a copy.
  static inline engine::RuntimeShared<LevelProfile> main;

  LevelProfile();
  LevelProfile(const LevelProfile& other);
  LevelProfile& operator=(const LevelProfile& other);
  LevelProfile(LevelProfile&&) noexcept = default;
  LevelProfile& operator=(LevelProfile&&) noexcept = default;
  ~LevelProfile() = default;

  int32_t levelID = 0;
  int32_t level = 0; // 1-based level number, set by the owning level button
  // The file a level outside the list was played from, shown in its bar; empty for the list's.
  std::string fileName;
  int32_t width = 9;
  int32_t height = 9;
  int32_t chipCount = 6;
  int32_t moveCount = 30;
  int32_t firstStarScore = 100;
  int32_t secondStarScore = 200;
  int32_t thirdStarScore = 300;
  FieldTarget target = FieldTarget::Score;
  int32_t duraction = 100; // seconds of a Timer level
  // The names of the level's goals when it names goals beyond `target` (they share one
  // budget); empty: the goal of `target` alone.
  std::vector<std::string> targets;
  // The numbers of the level-file keys those goals add, by key.
  std::map<std::string, int32_t> goalValues;
  // The level-file keys of those goals that hold a number for each of several entries
  // ("collect": {"red": 20}), by key and entry; only the entries the file gives.
  std::map<std::string, std::map<std::string, int32_t>> goalTables;

  std::shared_ptr<CellArray<bool>> slot;       // cell exists
  std::shared_ptr<CellArray<int32_t>> chip;    // 0 random, 1..6 colour group, negative none
  std::shared_ptr<CellArray<int32_t>> jelly;   // jelly level
  std::shared_ptr<CellArray<int32_t>> block;   // blocker level
  std::shared_ptr<CellArray<int32_t>> powerup; // 0 none, 1 CrossBomb, 2 SimpleBomb, 3 ColorBomb
  std::shared_ptr<CellArray<bool>> wallV;      // wall on the right-hand side of the cell
  std::shared_ptr<CellArray<bool>> wallH;      // wall on the lower side of the cell
  std::shared_ptr<CellArray<bool>> exit;       // items leave the board here (a Drop level)
  std::shared_ptr<CellArray<bool>> drop;       // an item stands here instead of a chip

  // Cell accessors. The index y * 12 + x must lie in 0..143 (std::out_of_range
  // otherwise); x and y are not checked one by one.
  bool GetSlot(int x, int y) const;
  void SetSlot(int x, int y, bool v);
  int GetChip(int x, int y) const;
  void SetChip(int x, int y, int v);
  int GetJelly(int x, int y) const;
  void SetJelly(int x, int y, int v);
  int GetBlock(int x, int y) const;
  void SetBlock(int x, int y, int v);
  int GetPowerup(int x, int y) const;
  void SetPowerup(int x, int y, int v);
  bool GetWallV(int x, int y) const;
  void SetWallV(int x, int y, bool v);
  bool GetWallH(int x, int y) const;
  void SetWallH(int x, int y, bool v);
  bool GetExit(int x, int y) const;
  bool GetDrop(int x, int y) const;

  // A new profile with this one's scalars (levelID excepted, it stays 0) that shares
  // this profile's cell arrays: a cell change through either shows in both.
  LevelProfile GetClone() const;

  // The flat index of (x, y); throws std::out_of_range outside 0..143.
  static int Index(int x, int y);
};

} // namespace chipfall
