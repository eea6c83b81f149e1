#pragma once

#include "game/session/module.hpp"

#include "engine/core/math.hpp"
#include "engine/runtime_local.hpp"
#include "engine/scene/routine.hpp"
#include "engine/scene/scene.hpp"
#include "game/board/session_state.hpp"
#include "game/board/solution.hpp"
#include "game/goals/goal_host.hpp"
#include "game/level/level_profile.hpp"
#include "game/match/move.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace chipfall {

class Chip;

// The session controller: starts a level and runs it on the state of SessionState (the
// play with its budget, score and events; the event stamp, the activity counters). It
// alone writes the play's budget and score. The routines of a level run on this
// component, so stopping its routines stops the whole level. The level's goals judge it
// through this component (GoalHost).
class SessionAssistant : public engine::ComponentOf<SessionAssistant, SessionState>, public GoalHost {
public:
  static inline engine::SingletonRef<SessionAssistant> main;

  // Menu bar objects placed by the version layout rule before the first frame.
  engine::Ref<engine::SceneObject> mLeftBar;
  engine::Ref<engine::SceneObject> mMiddleBar;
  engine::Ref<engine::SceneObject> mRightBar;
  // World positions of the left and right bar, recorded before the first frame.
  engine::Vec3 pos1;
  engine::Vec3 pos2;

  // Moves the three bars for the given application version ("1.0.1", "1.0.2"); other
  // versions leave them where the scene put them.
  void ApplyVersionLayout(const std::string& version);

  // ---- Matching and the turn loop (the work is game/match/'s; session_matching.cpp,
  //      session_turn_loop.cpp, session_start.cpp) ----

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
  // Resting boards with lines in a row, with no move spent between them, after which the
  // turn loop first gives the chips in those lines colours that make none: with few
  // colours new chips line up by themselves so often that a chain might never end.
  static constexpr int32_t runawayRounds = 8;
  // The level start, in one place: the level becomes the current one, the play is seeded
  // (the window's policy), the board is built (a new play: SessionState::Reset), play
  // starts (StartSession), the camera moves onto the board and the page "Field" opens.
  void StartLevel(const std::shared_ptr<LevelProfile>& level) override;
  // Starts play of the current level: stops the previous level's routines, starts the
  // play (its targets: the level's own goals, or the goal of sessionType when the level's
  // first goal is another; the clock; the score at 0), then this level's routines on
  // this component.
  void StartSession(FieldTarget sessionType) override;

  // ---- Moves, hints and shuffle (the move finder is game/match/'s; session_matching.cpp,
  //      session_hint.cpp, session_shuffle.cpp) ----

  using Move = chipfall::Move;

  // Every swap that makes a line or brings two power-ups of different colours together:
  // all across pairs first, then all up-down pairs, each column from the left and within
  // it from the bottom. Empty on an inactive board or without a level. Leaves the board
  // exactly as it was.
  std::vector<Move> FindMoves();
  // Exchanges the chips of the move's two cells in the board's records only, without
  // animation; a second call exchanges them back. Nothing when either chip is missing.
  void AnalizSwap(const Move& m);

  // The hint routine of a level: after more than hintDelay quiet seconds, one hint per
  // board event. Never ends by itself.
  engine::Routine ShowingHintRoutine();
  // Flashes the chips of a random listed move until the next event; nothing without
  // moves.
  void ShowHint();
  // Quiet seconds before a hint.
  static constexpr float hintDelay = 5.0f;

  // Watches the board for the whole level and shuffles it, once per board event, when
  // it has no move after more than shuffleDelay quiet seconds. Never ends by itself.
  engine::Routine ShuffleRoutine();
  // One shuffle: the cells fly into the centre, the chips are exchanged until the board
  // has a move and no line, and the cells fly back. With f, at least one round of
  // exchanges even when the board has moves. Play is paused while it runs.
  engine::Routine Shuffle(bool f);
  // Quiet seconds before the board is examined.
  static constexpr float shuffleDelay = 1.0f;
  // Rounds of exchanges after which a shuffle deals the plain chips new colours instead
  // (a board whose chips allow no arrangement with a move and without a line), and as
  // many rounds of new colours after which it gives up.
  static constexpr int32_t shuffleRoundLimit = 50;
  // The last shuffle ended at the round limit.
  // When neither exchanges nor new colours gave the board a move (too few cells in a
  // line), the play is stuck (Play::Stuck): the goal routine ends the level as if its
  // moves or time had run out, without an offer of more, and no swap is taken.
  bool shuffleGaveUp = false;

  // ---- Goal routines and the end of a level (game/session/session_modes.cpp) ----

  // The goal routines of the three profile targets (their goals' judging routines,
  // game/goals/); StartSession starts the one of the level's first goal.
  engine::Routine ScoreSession();
  engine::Routine TimerSession();
  engine::Routine JellySession();
  // Turns the moves left into bombs, a round of at most six at a time, and sets them off;
  // moves past burnLimit are not burnt but score pointsPerUnburntMove each, at once.
  engine::Routine BurnLastMovesToPowerups() override;
  static constexpr int32_t burnLimit = 60;
  static constexpr int32_t pointsPerUnburntMove = 50;
  // Sets off every power-up on the board, one at a time, each after the board is quiet.
  engine::Routine CollapseAllPowerups() override;
  // Every colour bomb, then every line bomb, then every bomb on the board, each kind in
  // creation order. Power-ups already being destroyed are not counted: they are off
  // the board in all but their last animation.
  std::vector<engine::Ref<Chip>> FindPowerups() const;
  // The end of a level: sounds, music, play off, progress keys (win only), the board
  // hidden and the win or lose page shown.
  void ShowWinPopup() override;
  void ShowLosePopup() override;
  // Buttons of the out-of-moves, out-of-time, win and lose pages.
  void AddExtraMoves();
  void AddExtraTime();
  // The switch booster's swap is free: its move comes back.
  void RefundMove();
  void Continue();
  void Quit();

  // ---- Next level and restart (game/session/session_levels.cpp) ----

  // Starts the level after the current one; after the last, shows the page "AllDone"
  // (level 1 in a scene without that page).
  void PlayNextLevel();
  // Starts the current level again.
  void RestartLevel();

  // ---- What the goals ask (GoalHost; session_modes.cpp) ----

  const Play& CurrentPlay() const override { return play_; }
  const engine::Time& Clock() const override;
  const engine::Scene& Board() const override;
  bool Quiet() const override { return CanIWait(); }
  void StepClock() override;
  void OfferMore() override;
  bool Holding() const override { return wait; }
  engine::Routine HideFieldAndWait() override;
  void RemoveBoard() override;

protected:
  void OnCreate() override;
  void NewPlay() override;
  // Spends moves of the play's budget (a kept swap, the burn of the moves left).
  void SpendMoves(int32_t moves);
  void Answer(const PlayEvent& event) override;
  // Before the first frame: the platform bridge object, menu music, then the version
  // layout of the bars.
  void OnStart() override;
};

} // namespace chipfall
