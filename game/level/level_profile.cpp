#include "game/level/level_profile.hpp"

#include <stdexcept>
#include <string>

namespace chipfall {

LevelProfile::LevelProfile()
    : slot(std::make_shared<CellArray<bool>>()), chip(std::make_shared<CellArray<int32_t>>()),
      jelly(std::make_shared<CellArray<int32_t>>()), block(std::make_shared<CellArray<int32_t>>()),
      powerup(std::make_shared<CellArray<int32_t>>()), wallV(std::make_shared<CellArray<bool>>()),
      wallH(std::make_shared<CellArray<bool>>()) {
  // make_shared value-initialises: codes 0, walls false.
  for (int x = 0; x < maxSize; x++)
    for (int y = 0; y < maxSize; y++)
      SetSlot(x, y, true);
}

LevelProfile::LevelProfile(const LevelProfile& other)
    : levelID(other.levelID), level(other.level), width(other.width), height(other.height),
      chipCount(other.chipCount), moveCount(other.moveCount), firstStarScore(other.firstStarScore),
      secondStarScore(other.secondStarScore), thirdStarScore(other.thirdStarScore), target(other.target),
      duraction(other.duraction), targets(other.targets), goalValues(other.goalValues),
      slot(std::make_shared<CellArray<bool>>(*other.slot)),
      chip(std::make_shared<CellArray<int32_t>>(*other.chip)),
      jelly(std::make_shared<CellArray<int32_t>>(*other.jelly)),
      block(std::make_shared<CellArray<int32_t>>(*other.block)),
      powerup(std::make_shared<CellArray<int32_t>>(*other.powerup)),
      wallV(std::make_shared<CellArray<bool>>(*other.wallV)),
      wallH(std::make_shared<CellArray<bool>>(*other.wallH)) {}

LevelProfile& LevelProfile::operator=(const LevelProfile& other) {
  if (this != &other) {
    LevelProfile copy(other);
    *this = std::move(copy);
  }
  return *this;
}

int LevelProfile::Index(int x, int y) {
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
bool LevelProfile::GetWallV(int x, int y) const { return (*wallV)[Index(x, y)]; }
void LevelProfile::SetWallV(int x, int y, bool v) { (*wallV)[Index(x, y)] = v; }
bool LevelProfile::GetWallH(int x, int y) const { return (*wallH)[Index(x, y)]; }
void LevelProfile::SetWallH(int x, int y, bool v) { (*wallH)[Index(x, y)] = v; }

LevelProfile LevelProfile::GetClone() const {
  LevelProfile clone;
  clone.level = level;
  clone.width = width;
  clone.height = height;
  clone.chipCount = chipCount;
  clone.firstStarScore = firstStarScore;
  clone.secondStarScore = secondStarScore;
  clone.thirdStarScore = thirdStarScore;
  clone.target = target;
  clone.targets = targets;
  clone.goalValues = goalValues;
  clone.duraction = duraction;
  clone.moveCount = moveCount;
  clone.slot = slot;
  clone.chip = chip;
  clone.jelly = jelly;
  clone.block = block;
  clone.powerup = powerup;
  clone.wallV = wallV;
  clone.wallH = wallH;
  return clone;
}

} // namespace chipfall
