/*
 * Creates, copies and shares the cell arrays of a level and gives access to single cells. The
 * arrays are handled by walking the layer table, so a layer listed there is allocated, copied and
 * shared with no code of its own here. Scalars, strings and goal containers are instead named one
 * by one in the copy constructor. The accessors reach their entry through Index, which does the
 * range check.
 */
#include "game/level/level_profile.hpp"

#include "game/level/board_layers.hpp"

#include <stdexcept>
#include <string>
#include <utility>

namespace chipfall {

LevelProfile::LevelProfile() {
  ForEachLayer([this](const auto& layer) { this->*layer.profile = layer.NewCells(); });
}

// A member missing from this list would silently keep its default in every copy.
LevelProfile::LevelProfile(const LevelProfile& other)
    : levelID(other.levelID), level(other.level), fileName(other.fileName), width(other.width),
      height(other.height), chipCount(other.chipCount), moveCount(other.moveCount),
      firstStarScore(other.firstStarScore), secondStarScore(other.secondStarScore),
      thirdStarScore(other.thirdStarScore), target(other.target), duraction(other.duraction),
      targets(other.targets), goalValues(other.goalValues), goalTables(other.goalTables) {
  // Reads through other's pointers, so other must still hold its arrays; a moved-from profile has
  // null ones.
  ForEachLayer([&](const auto& layer) { this->*layer.profile = layer.CopyCells(other); });
}

LevelProfile& LevelProfile::operator=(const LevelProfile& other) {
  if (this != &other) {
    // The copy is finished before anything here changes, so a failed allocation leaves this
    // profile as it was. Its arrays are then replaced, not overwritten: a clone that shared the
    // old ones keeps them unchanged.
    LevelProfile copy(other);
    *this = std::move(copy);
  }
  return *this;
}

int LevelProfile::Index(int x, int y) {
  // Cell (3, 2) is 2 * 12 + 3 = 27. Only the sum is checked: (12, 0) gives 12, the entry of (0,
  // 1).
  const long index = static_cast<long>(y) * maxSize + x;
  if (index < 0 || index >= cellCount)
    throw std::out_of_range("LevelProfile: cell (" + std::to_string(x) + ", " + std::to_string(y) +
                            ") has index " + std::to_string(index) + ", outside 0.." +
                            std::to_string(cellCount - 1));
  return static_cast<int>(index);
}

bool LevelProfile::GetSlot(int x, int y) const { return (*slot)[Index(x, y)]; }
void LevelProfile::SetSlot(int x, int y, bool v) { (*slot)[Index(x, y)] = v; }
int LevelProfile::GetChip(int x, int y) const { return (*chip)[Index(x, y)]; }
void LevelProfile::SetChip(int x, int y, int v) { (*chip)[Index(x, y)] = v; }
int LevelProfile::GetJelly(int x, int y) const { return (*jelly)[Index(x, y)]; }
void LevelProfile::SetJelly(int x, int y, int v) { (*jelly)[Index(x, y)] = v; }
int LevelProfile::GetBlock(int x, int y) const { return (*block)[Index(x, y)]; }
void LevelProfile::SetBlock(int x, int y, int v) { (*block)[Index(x, y)] = v; }
int LevelProfile::GetPowerup(int x, int y) const { return (*powerup)[Index(x, y)]; }
void LevelProfile::SetPowerup(int x, int y, int v) { (*powerup)[Index(x, y)] = v; }
bool LevelProfile::GetExit(int x, int y) const { return (*exit)[Index(x, y)]; }
bool LevelProfile::GetDrop(int x, int y) const { return (*drop)[Index(x, y)]; }
bool LevelProfile::GetWallV(int x, int y) const { return (*wallV)[Index(x, y)]; }
void LevelProfile::SetWallV(int x, int y, bool v) { (*wallV)[Index(x, y)] = v; }
bool LevelProfile::GetWallH(int x, int y) const { return (*wallH)[Index(x, y)]; }
void LevelProfile::SetWallH(int x, int y, bool v) { (*wallH)[Index(x, y)] = v; }

LevelProfile LevelProfile::GetClone() const {
  LevelProfile clone(*this);
  clone.levelID = 0;
  // The copy made arrays of its own; these assignments release them and point the clone at this
  // profile's.
  ForEachLayer([&](const auto& layer) { clone.*layer.profile = this->*layer.profile; });
  return clone;
}

} // namespace chipfall
