#pragma once

#include "game/goals/module.hpp"

#include "engine/core/time.hpp"
#include "engine/scene/routine.hpp"
#include "game/goals/goal.hpp"
#include "game/level/utils.hpp"

namespace engine {
class Scene;
}

namespace chipfall {

class Play;

// What a goal's judging routine asks of the session that runs the level. The session
// is the one implementation; a goal never reaches the session any other way.
class GoalHost {
public:
  virtual const Play& CurrentPlay() const = 0;
  virtual const engine::Time& Clock() const = 0;
  virtual const engine::Scene& Board() const = 0;
  // No swap or booster animates, nothing is destroyed and no chip moves.
  virtual bool Quiet() const = 0;

  // One step of the Timer clock.
  virtual void StepClock() = 0;
  // Shows the offer of more of the budget (moves or time) and holds the level on it
  // until a button answers.
  virtual void OfferMore() = 0;
  // The offer is still open.
  virtual bool Holding() const = 0;

  // The end of a level, as the session does it.
  virtual engine::Routine BurnLastMovesToPowerups() = 0;
  virtual engine::Routine CollapseAllPowerups() = 0;
  virtual engine::Routine HideFieldAndWait() = 0;
  virtual void RemoveBoard() = 0;
  virtual void ShowWinPopup() = 0;
  virtual void ShowLosePopup() = 0;

  // Shorthands of the judging routines. QuietFor gives the wait itself (it is no routine
  // of its own), so a goal's routine waits exactly as if it had made the wait.
  engine::Routine QuietFor(float seconds) {
    return Utils::WaitFor(
        Clock(), [this]() { return Quiet(); }, seconds);
  }
  bool BudgetLeft() const { return CurrentPlay().budget().Left(); }
  // The shuffle found no arrangement with a move: the level ends as if its budget had
  // run out, without an offer of more.
  bool NoMoveLeft() const { return CurrentPlay().Stuck(); }
  bool TargetsCompleted() const { return AllCompleted(CurrentPlay(), Board()); }
  bool TargetsPassed() const { return AllPassed(CurrentPlay(), Board()); }

protected:
  ~GoalHost() = default;
};

} // namespace chipfall
