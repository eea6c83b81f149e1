#pragma once

#include "game/board/module.hpp"

#include "engine/runtime_local.hpp"
#include "engine/scene/scene.hpp"
#include "game/board/activity.hpp"
#include "game/board/play.hpp"
#include "game/level/level_kinds.hpp"

#include <cstdint>
#include <memory>

namespace chipfall {

// The state of the level being played, as the board's parts see it: the play (its
// budget, score and events, read here and written only by the session), the event stamp,
// the three activity counts and the quiet tests built on them. SessionAssistant
// (game/session/) is the one implementation: it runs a level. Parts below the session
// reach it through this base, so they never depend on the session's own code.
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
  // Grows by one for every board event.
  int32_t eventCount = 0;
  // The turn loop resolves matches and swaps are allowed.
  bool isPlaying = false;
  // A goal routine holds on an out-of-moves or out-of-time page.
  bool wait = false;
  // The last win beat the level's best score kept before it (the win page says so).
  bool newBest = false;

  // The play of the current level.
  const Play& play() const { return play_; }
  // The play's moves, seconds and score.
  int32_t movesCount() const { return play_.budget().Moves(); }
  float timeLeft() const { return play_.budget().Seconds(); }
  int32_t score() const { return play_.Score(); }

  // Points per unit of chip score.
  static constexpr int32_t scoreC = 10;

  // Starts a level's session on main: counters and event stamp to 0, play on, and a new
  // play of LevelProfile::main (score 0, the level's moves).
  static void Reset();

  // Quiet tests; each reads the three counters only.
  bool CanIAnimate() const { return ActivityCounters::Current().CanIAnimate(); }
  bool CanIMatch() const { return ActivityCounters::Current().CanIMatch(); }
  bool CanIGravity() const { return ActivityCounters::Current().CanIGravity(); }
  bool CanIWait() const { return ActivityCounters::Current().CanIWait(); }

  // The next movement number; the first call gives 1.
  int32_t GetMovementID() { return ++lastMovementId; }
  // Raises the event stamp.
  void MatchingCounter();

  // Says what happened in the play; the session answers what it means for the budget
  // and the score (a kept swap spends a move, a scored chip adds its points).
  void Report(PlayEventKind kind, int32_t value = 0);

  // Starts play of a level: the level list's buttons and the runner ask for it.
  virtual void StartLevel(const std::shared_ptr<LevelProfile>& level) = 0;
  // Starts play of the current level's board (the level start's last step).
  virtual void StartSession(FieldTarget sessionType) = 0;

protected:
  friend struct PlayWriterForTests;
  SessionState() = default;
  SessionState(const SessionState&) = default;
  void OnCreate() override { main = this; }

  // A new play of LevelProfile::main, for a new board.
  virtual void NewPlay() = 0;
  // What a reported event does to the budget and the score.
  virtual void Answer(const PlayEvent&) {}

  Play play_;
};

} // namespace chipfall
