/*
 * Alternates between waiting for a quiet board and asking the host whether play goes on, then
 * judges once after a last quiet wait, so late cascades still count.
 */
#include "game/goals/moves_judge.hpp"

#include "game/goals/goal_host.hpp"
#include "game/goals/goal_timing.hpp"

namespace chipfall {

engine::Routine JudgeOnMoves(GoalHost& host) {
  using namespace goal_timing;

  while (host.BudgetLeft() && !host.TargetsCompleted() && !host.NoMoveLeft()) {
    co_await host.QuietFor(kQuietSeconds);
    // Asked again because the wait may have seen the last move spent or the targets met.
    if (!host.BudgetLeft() && !host.TargetsCompleted() && !host.NoMoveLeft()) {
      host.OfferMore();
      while (host.Holding())
        co_await engine::Seconds{kHoldPoll};
    }
  }

  co_await host.QuietFor(kQuietSeconds);
  if (!host.TargetsPassed()) {
    co_await host.HideFieldAndWait();
    host.ShowLosePopup();
    host.RemoveBoard();
  } else {
    co_await host.BurnLastMovesToPowerups();
    co_await host.QuietFor(kQuietSeconds);
    co_await host.HideFieldAndWait();
    host.ShowWinPopup();
    host.RemoveBoard();
  }
}

} // namespace chipfall
