#pragma once

#include "game/board/session_state.hpp"

#include <cstdint>

namespace chipfall {

// Sets a play's budget and score as a test needs them; in the game only the session
// writes these.
struct PlayWriterForTests {
  // The whole budget, its kind too: a play that runs on the clock, say.
  static void SetBudget(SessionState& session, const Budget& budget) {
    session.play_.budget(PlayKey{}) = budget;
  }
  static void SetMoves(SessionState& session, int32_t moves) {
    Budget& budget = session.play_.budget(PlayKey{});
    budget = Budget(budget.Kind(), moves, budget.Seconds());
  }
  static void SetSeconds(SessionState& session, float seconds) {
    session.play_.budget(PlayKey{}).SetSeconds(seconds);
  }
  static void SetScore(SessionState& session, int32_t score) {
    session.play_.ResetScore(PlayKey{});
    session.play_.AddScore(PlayKey{}, score);
  }
};

} // namespace chipfall
