// Drop: bring dropCount items down to the exits before the moves run out. The items
// come from the generators (game/board/drop_items.hpp) or stand on the board from the
// start; the level ends at once when the last one is down, and the moves left are burnt
// into bombs.
#include "game/goals/drop_goal.hpp"

#include "engine/scene/scene.hpp"
#include "game/board/chip.hpp"
#include "game/board/drop_items.hpp"
#include "game/board/slot.hpp"
#include "game/goals/goal_registry.hpp"
#include "game/goals/moves_judge.hpp"
#include "game/level/level_profile.hpp"

#include <algorithm>
#include <string>
#include <vector>

namespace chipfall {

namespace {

int32_t Wanted(const LevelProfile& level) {
  const auto it = level.goalValues.find(drop_keys::kCount);
  return it == level.goalValues.end() ? 0 : it->second;
}

std::string Where(const char* layer, int x, int y) {
  return std::string(layer) + " row " + std::to_string(y + 1) + ", column " + std::to_string(x + 1);
}

// Beside a Timer target the level runs on the clock, the first target's budget.
bool OnTime(const LevelProfile& level) {
  return GoalRegistry::TargetsOf(level).front()->Budget() == BudgetKind::Time;
}

// An item falling straight down from the top row reaches profile cell (x, bottom): every
// cell above it exists and no wall lies across the column. Blockers break, so they do
// not stand in the way.
bool FedFromTheTop(const LevelProfile& level, int x) {
  for (int y = 0; y < level.height - 1; ++y)
    if (!level.GetSlot(x, y) || level.GetWallH(x, y))
      return false;
  return true;
}

class DropGoal final : public Goal {
public:
  // The careful bot's weight for a cleared cell under an item: the item falls a cell.
  static constexpr int32_t kPerItemAbove = 120;

  const char* Name() const override { return "Drop"; }
  // Beside the profile's three it counts moves as Score does, with Score's boosters.
  FieldTarget Target() const override { return FieldTarget::Score; }
  BudgetKind Budget() const override { return BudgetKind::Moves; }
  std::vector<GoalKey> Keys() const override {
    return {{drop_keys::kCount, 1, 99, 3}, {drop_keys::kOnBoard, 1, 99, 1}, {drop_keys::kEvery, 1, 99, 3}};
  }

  void Check(const LevelProfile& level, const LevelCheckFail& fail) const override {
    if (OnTime(level))
      return;
    if (level.moveCount < 1)
      fail("moveCount", "must be at least 1 for a Drop level on moves");
  }
  void CheckBoard(const LevelProfile& level, const LevelCheckFail& fail) const override {
    int cells = 0;
    int placed = 0;
    int exits = 0;
    for (int y = 0; y < level.height; ++y)
      for (int x = 0; x < level.width; ++x) {
        const bool cell = level.GetSlot(x, y);
        cells += cell ? 1 : 0;
        if (level.GetDrop(x, y)) {
          if (!cell)
            fail(Where("drop", x, y), "an item on a position without a cell (slot '.')");
          if (level.GetBlock(x, y) > 0)
            fail(Where("drop", x, y), "an item on a blocker cell (a blocker cell starts without a chip)");
          ++placed;
        }
        if (!level.GetExit(x, y))
          continue;
        if (!cell)
          fail(Where("exit", x, y), "an exit on a position without a cell (slot '.')");
        if (y != level.height - 1)
          fail(Where("exit", x, y), "an exit must be in the bottom row, where the items leave the board");
        if (!FedFromTheTop(level, x))
          fail(Where("exit", x, y),
               "no item can fall into this exit: a hole or a wall lies above it in its column");
        ++exits;
      }
    if (exits == 0)
      fail("exit", "a Drop level needs at least one exit ('v') in its bottom row");
    const auto onBoard = level.goalValues.at(drop_keys::kOnBoard);
    if (onBoard > cells)
      fail(drop_keys::kOnBoard,
           std::to_string(onBoard) + " items cannot stand on a board of " + std::to_string(cells) + " cells");
    if (placed > Wanted(level))
      fail("drop", std::to_string(placed) + " items are placed, more than the " +
                       std::to_string(Wanted(level)) + " of dropCount");
    if (placed > onBoard)
      fail("drop", std::to_string(placed) + " items are placed, more than the " + std::to_string(onBoard) +
                       " of dropOnBoard");
  }
  GoalText Text(const LevelProfile& level) const override {
    if (OnTime(level))
      return {TextKey::GoalDropInTime, {std::to_string(Wanted(level))}};
    return {TextKey::GoalDrop, {std::to_string(Wanted(level)), std::to_string(level.moveCount)}};
  }
  GoalBox Box() const override { return GoalBox::None; }
  std::vector<TargetCount> Counts(const Play& play, const engine::Scene&) const override {
    return {{"DropItem", TextKey::ThingItem, ItemsLeft(play)}};
  }

  bool Completed(const Play& play, const engine::Scene&) const override { return Met(play); }
  bool Passed(const Play& play, const engine::Scene&) const override { return Met(play); }
  // One item short, with some brought down (a level of one item is never "so close").
  bool Close(const Play& play, const engine::Scene&) const override {
    return ItemsBroughtDown(play) > 0 && ItemsLeft(play) <= 1;
  }
  int32_t CellWeight(const Slot& slot) const override {
    // The first chip up the column, if it is an item, falls into the cleared cell.
    for (const Slot* above = slot[Side::Top]; above; above = (*above)[Side::Top])
      if (const Chip* chip = above->GetChip())
        return chip->chipType == ChipType::DropItem ? kPerItemAbove : 0;
    return 0;
  }

  engine::Routine Judge(GoalHost& host) const override { return JudgeOnMoves(host); }

private:
  static bool Met(const Play& play) { return play.Level() && ItemsLeft(play) == 0; }
};

const GoalRegistration<DropGoal> kDropGoal;

} // namespace

int32_t ItemsLeft(const Play& play) {
  return play.Level() ? std::max(0, Wanted(*play.Level()) - ItemsBroughtDown(play)) : 0;
}

} // namespace chipfall
