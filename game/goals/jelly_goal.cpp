// Jelly: clear every jelly layer before the moves run out. The moves left are burnt
// into bombs once the level is won.
#include "engine/scene/scene.hpp"
#include "game/board/jelly.hpp"
#include "game/board/slot.hpp"
#include "game/goals/goal_registry.hpp"
#include "game/goals/moves_judge.hpp"
#include "game/level/level_profile.hpp"

#include <string>

namespace chipfall {

namespace {

bool JellyLeft(const engine::Scene& board) { return board.FindObjectOfType<Jelly>() != nullptr; }

class JellyGoal final : public Goal {
public:
  // The careful bot's weight for each jelly level under a cell its move clears.
  static constexpr int32_t kPerJellyLevel = 80;

  const char* Name() const override { return "Jelly"; }
  FieldTarget Target() const override { return FieldTarget::Jelly; }
  BudgetKind Budget() const override { return BudgetKind::Moves; }

  void Check(const LevelProfile& level, const LevelCheckFail& fail) const override {
    if (level.moveCount < 1)
      fail("moveCount", "must be at least 1 for a Score or Jelly level");
  }
  // The first jelly on a cell with a slot settles the check. Jelly where there is no slot does not
  // count, so a level with only such jelly fails.
  void CheckBoard(const LevelProfile& level, const LevelCheckFail& fail) const override {
    for (int y = 0; y < level.height; y++)
      for (int x = 0; x < level.width; x++)
        if (level.GetSlot(x, y) && level.GetJelly(x, y) > 0)
          return;
    fail("jelly", "a Jelly level needs at least one jelly cell");
  }
  GoalText Text(const LevelProfile& level) const override {
    return {TextKey::GoalJelly, {std::to_string(level.moveCount)}};
  }
  GoalBox Box() const override { return GoalBox::JellyLeft; }

  // Completed and Passed are the same test, as jelly has no higher mark to play on for: the level
  // can end as soon as the last one goes.
  bool Completed(const Play&, const engine::Scene& board) const override { return !JellyLeft(board); }
  bool Passed(const Play&, const engine::Scene& board) const override { return !JellyLeft(board); }
  bool Close(const Play&, const engine::Scene& board) const override {
    // Counts objects, not layers: two jellies of level 3 are still close, and so is a board with
    // none left.
    return board.FindObjectsOfType<Jelly>().size() <= 2;
  }
  std::vector<TargetCount> Counts(const Play&, const engine::Scene& board) const override {
    // A jelly of level 2 adds one to this count, and still one after it drops to level 1.
    return {{"Jelly_1", TextKey::ThingJelly, static_cast<int32_t>(board.FindObjectsOfType<Jelly>().size())}};
  }
  int32_t CellWeight(const Slot& slot) const override {
    const Jelly* jelly = slot.GetJelly();
    // Layers do count here: a jelly of level 2 weighs 160, a cell without jelly 0.
    return jelly ? kPerJellyLevel * jelly->level : 0;
  }

  engine::Routine Judge(GoalHost& host) const override { return JudgeOnMoves(host); }
};

const GoalRegistration<JellyGoal> kJellyGoal;

} // namespace

} // namespace chipfall
