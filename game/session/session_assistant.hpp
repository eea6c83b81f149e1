#pragma once

#include "engine/core/math.hpp"
#include "engine/scene/routine.hpp"
#include "engine/scene/scene.hpp"
#include "game/level/level_profile.hpp"
#include "game/match/solution.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace chipfall {

class Chip;

// The session controller: the state of the level being played, the three activity
// counters through which the board's moving parts hold each other back, and the event
// stamp that tells the idle routines something has changed. The routines of a level
// run on this component, so stopping its routines stops the whole level.
class SessionAssistant : public engine::ComponentOf<SessionAssistant> {
public:
  static inline engine::Ref<SessionAssistant> main;

  // Swap and booster animations in progress.
  int32_t animate = 0;
  // Chips and combination effects being destroyed.
  int32_t matching = 0;
  // Chips in motion.
  int32_t gravity = 0;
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

  // Points per unit of chip score.
  static inline int32_t scoreC = 10;

  // Menu bar objects placed by the version layout rule before the first frame.
  engine::Ref<engine::SceneObject> mLeftBar;
  engine::Ref<engine::SceneObject> mMiddleBar;
  engine::Ref<engine::SceneObject> mRightBar;
  // World positions of the left and right bar, recorded before the first frame.
  engine::Vec3 pos1;
  engine::Vec3 pos2;

  // Starts a level's session on main: counters, event stamp and score to 0, play on,
  // moves from LevelProfile::main.
  static void Reset();

  // Quiet tests; each reads the three counters only.
  bool CanIAnimate() const { return gravity == 0 && matching == 0; }
  bool CanIMatch() const { return animate == 0 && gravity == 0; }
  bool CanIGravity() const { return (animate == 0 && matching == 0) || gravity > 0; }
  bool CanIWait() const { return animate == 0 && matching == 0 && gravity == 0; }

  // The next movement number; the first call gives 1.
  int32_t GetMovementID() { return ++lastMovementId; }
  // Raises the event stamp.
  void MatchingCounter() { ++eventCount; }

  // Moves the three bars for the given application version ("1.0.1", "1.0.2"); other
  // versions leave them where the scene put them.
  void ApplyVersionLayout(const std::string& version);

  // ---- Matching and the turn loop (game/match/match_resolution.cpp,
  //      game/session/session_turn_loop.cpp, game/session/session_start.cpp) ----

  using Solution = chipfall::Solution;

  // One record per cell of the current board that completes a match, cells taken
  // column by column from the left, each column from the bottom.
  std::vector<Solution> FindSolutions() const;
  // Resolves one match made from the current board: raises the event stamp, destroys
  // and scores the matched chips, crushes blockers and jelly, leaves a power-up.
  void MatchSolution(const Solution& s);
  // The turn loop: resolves every line on the board, most valuable first, then waits
  // for a quiet board. Never ends by itself.
  engine::Routine FindingSolutionsRoutine();
  // Starts play of the current level: stops the previous level's routines, then starts
  // this one's on this component.
  void StartSession(FieldTarget sessionType);

  // ---- Goal routines and the end of a level (game/session/session_modes.cpp) ----

  // The goal routines, one per FieldTarget, started by StartSession.
  engine::Routine ScoreSession();
  engine::Routine TimerSession();
  engine::Routine JellySession();
  // Turns the moves left into bombs, a round of at most six at a time, and sets them off.
  engine::Routine BurnLastMovesToPowerups();
  // Sets off every power-up on the board, one at a time, each after the board is quiet.
  engine::Routine CollapseAllPowerups();
  // Every colour bomb, then every line bomb, then every bomb on the board, each kind in
  // creation order. Power-ups already being destroyed are not counted: they are off
  // the board in all but their last animation.
  std::vector<engine::Ref<Chip>> FindPowerups() const;
  // The end of a level: sounds, music, play off, progress keys (win only), the board
  // hidden and the win or lose page shown.
  void ShowWinPopup();
  void ShowLosePopup();
  // Buttons of the out-of-moves, out-of-time, win and lose pages.
  void AddExtraMoves();
  void AddExtraTime();
  void Continue();
  void Quit();

  // ---- Next level and restart (game/session/session_levels.cpp) ----

  // Starts the level after the current one (level 1 after the last).
  void PlayNextLevel();
  // Starts the current level again.
  void RestartLevel();

protected:
  void OnCreate() override;
  // Before the first frame: menu music, then the version layout of the bars.
  void OnStart() override;
};

} // namespace chipfall
