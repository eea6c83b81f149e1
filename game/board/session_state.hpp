#pragma once

#include "game/board/module.hpp"

#include "engine/runtime_local.hpp"
#include "engine/scene/scene.hpp"
#include "game/board/activity.hpp"
#include "game/level/level_kinds.hpp"

#include <cstdint>

namespace chipfall {

// The state of the level being played, as the board's parts see it: the moves, the
// time, the score and the event stamp they read and write, the three activity counts
// and the quiet tests built on them. SessionState (game/session/) is the one
// implementation: it adds the routines that run a level. Parts below the session reach
// it through this base, so they never depend on the session's own code.
class SessionState : public engine::Component {
public:
  static inline engine::SingletonRef<SessionState> main;

  // Swap and booster animations in progress.
  int32_t animate() const { return ActivityCounters::Current().Count(Activity::Animate); }
  // Chips and combination effects being destroyed.
  int32_t matching() const { return ActivityCounters::Current().Count(Activity::Matching); }
  // Chips in motion.
  int32_t gravity() const { return ActivityCounters::Current().Count(Activity::Gravity); }
  // Last issued movement number; never reset, so it keeps counting across levels.
  int32_t lastMovementId = 0;
  int32_t movesCount = 0;
  float timeLeft = 0.0f;
  // Grows by one for every board event.
  int32_t eventCount = 0;
  int32_t score = 0;
  // The turn loop resolves matches and swaps are allowed.
  bool isPlaying = false;
  // A goal routine holds on an out-of-moves or out-of-time page.
  bool wait = false;
  // The last win beat the level's best score kept before it (the win page says so).
  bool newBest = false;

  // Points per unit of chip score.
  static constexpr int32_t scoreC = 10;

  // Starts a level's session on main: counters, event stamp and score to 0, play on,
  // moves from LevelProfile::main.
  static void Reset();

  // Quiet tests; each reads the three counters only.
  bool CanIAnimate() const { return ActivityCounters::Current().CanIAnimate(); }
  bool CanIMatch() const { return ActivityCounters::Current().CanIMatch(); }
  bool CanIGravity() const { return ActivityCounters::Current().CanIGravity(); }
  bool CanIWait() const { return ActivityCounters::Current().CanIWait(); }

  // The next movement number; the first call gives 1.
  int32_t GetMovementID() { return ++lastMovementId; }
  // Raises the event stamp.
  void MatchingCounter() { ++eventCount; }

  // Starts play of the current level (the level list's buttons ask for it).
  virtual void StartSession(FieldTarget sessionType) = 0;

protected:
  SessionState() = default;
  SessionState(const SessionState&) = default;
  void OnCreate() override { main = this; }
};

} // namespace chipfall
