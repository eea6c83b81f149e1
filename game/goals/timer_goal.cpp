// Timer: reach the first star's score before the clock runs out. The clock runs whether
// or not the board is busy; at a win the power-ups left on the board are set off.
#include "engine/scene/scene.hpp"
#include "game/goals/goal_host.hpp"
#include "game/goals/goal_registry.hpp"
#include "game/goals/goal_timing.hpp"
#include "game/goals/points_to_go.hpp"
#include "game/level/level_profile.hpp"

#include <string>

namespace chipfall {

namespace {

class TimerGoal final : public Goal {
public:
  const char* Name() const override { return "Timer"; }
  FieldTarget Target() const override { return FieldTarget::Timer; }
  BudgetKind Budget() const override { return BudgetKind::Time; }

  void Check(const LevelProfile& level, const LevelCheckFail& fail) const override {
    if (level.duraction < 1)
      fail("duraction", "must be at least 1 second for a Timer level");
  }
  GoalText Text(const LevelProfile& level) const override {
    return {TextKey::GoalTimer, {std::to_string(level.firstStarScore)}};
  }
  GoalBox Box() const override { return GoalBox::TargetScore; }
  std::vector<TargetCount> Counts(const Play& play, const engine::Scene&) const override {
    return {PointsToGo(play)};
  }

  // Play goes on until the clock runs out, however high the score.
  bool Completed(const Play&, const engine::Scene&) const override { return false; }
  bool Passed(const Play& play, const engine::Scene&) const override {
    return play.Level() && play.Score() >= play.Level()->firstStarScore;
  }
  bool Close(const Play& play, const engine::Scene&) const override {
    return play.Level() && play.Score() * 5 >= play.Level()->firstStarScore * 4;
  }

  engine::Routine Judge(GoalHost& host) const override {
    using namespace goal_timing;
    if (!host.CurrentPlay().Level())
      co_return;

    // Scaled time, so a pause stops the clock. Alone, a Timer target is never completed;
    // beside others, the level ends when all are met.
    while (host.BudgetLeft() && !host.TargetsCompleted() && !host.NoMoveLeft()) {
      host.StepClock();
      co_await engine::Seconds{kClockStep};
      if (!host.BudgetLeft() && !host.TargetsPassed() && !host.NoMoveLeft()) {
        // A cascade still running may yet reach the score.
        co_await host.QuietFor(kQuietSeconds);
        if (!host.TargetsPassed()) {
          host.OfferMore();
          while (host.Holding())
            co_await engine::Seconds{kHoldPoll};
        }
      }
    }

    if (!host.TargetsPassed()) {
      co_await host.HideFieldAndWait();
      host.ShowLosePopup();
      host.RemoveBoard();
    } else {
      co_await host.QuietFor(kQuietSeconds);
      co_await host.CollapseAllPowerups();
      co_await host.QuietFor(kQuietSeconds);
      co_await host.HideFieldAndWait();
      host.ShowWinPopup();
      host.RemoveBoard();
    }
  }
};

const GoalRegistration<TimerGoal> kTimerGoal;

} // namespace

} // namespace chipfall
