// Score: reach the first star's score before the moves run out; the third star ends
// play at once. The moves left are burnt into bombs before the score is judged.
#include "engine/scene/scene.hpp"
#include "game/goals/goal_host.hpp"
#include "game/goals/goal_registry.hpp"
#include "game/goals/goal_timing.hpp"
#include "game/goals/points_to_go.hpp"
#include "game/level/level_profile.hpp"

#include <string>

namespace chipfall {

namespace {

// Two marks steer this goal: the third star's score completes it and stops play, while the first
// star's score is enough to pass. Between the two, play goes on for as long as moves last.
class ScoreGoal final : public Goal {
public:
  const char* Name() const override { return "Score"; }
  FieldTarget Target() const override { return FieldTarget::Score; }
  BudgetKind Budget() const override { return BudgetKind::Moves; }

  void Check(const LevelProfile& level, const LevelCheckFail& fail) const override {
    if (level.moveCount < 1)
      fail("moveCount", "must be at least 1 for a Score or Jelly level");
  }
  GoalText Text(const LevelProfile& level) const override {
    return {TextKey::GoalScore, {std::to_string(level.firstStarScore), std::to_string(level.moveCount)}};
  }
  GoalBox Box() const override { return GoalBox::TargetScore; }
  std::vector<TargetCount> Counts(const Play& play, const engine::Scene&) const override {
    return {PointsToGo(play)};
  }

  bool Completed(const Play& play, const engine::Scene&) const override {
    return play.Level() && play.Score() >= play.Level()->thirdStarScore;
  }
  bool Passed(const Play& play, const engine::Scene&) const override {
    return play.Level() && play.Score() >= play.Level()->firstStarScore;
  }
  bool Close(const Play& play, const engine::Scene&) const override {
    // Close means at least 80 percent of the first star, in whole numbers: for 1000 points, 800
    // gives 4000 >= 4000 and holds, 799 gives 3995 and does not.
    return play.Level() && play.Score() * 5 >= play.Level()->firstStarScore * 4;
  }

  engine::Routine Judge(GoalHost& host) const override {
    using namespace goal_timing;
    // Without a level Passed is false, so going on would end in the lose page.
    if (!host.CurrentPlay().Level())
      co_return;

    while (host.BudgetLeft() && !host.TargetsCompleted() && !host.NoMoveLeft()) {
      co_await host.QuietFor(kQuietSeconds);
      // Tests Passed where the loop tests Completed: a player who already has the first star is
      // not offered more moves. If the hold ends with moves in the budget, the loop resumes;
      // otherwise it ends.
      if (!host.BudgetLeft() && !host.TargetsPassed() && !host.NoMoveLeft()) {
        host.OfferMore();
        while (host.Holding())
          co_await engine::Seconds{kHoldPoll};
      }
    }

    // Power-ups still on the board are set off before the score is judged.
    co_await host.BurnLastMovesToPowerups();
    // Read only after the burn, so points it brings can still lift a score over the first star.
    if (!host.TargetsPassed()) {
      co_await host.HideFieldAndWait();
      host.RemoveBoard();
      host.ShowLosePopup();
    } else {
      co_await host.QuietFor(kQuietSeconds);
      co_await host.HideFieldAndWait();
      host.ShowWinPopup();
      host.RemoveBoard();
    }
  }
};

const GoalRegistration<ScoreGoal> kScoreGoal;

} // namespace

} // namespace chipfall
