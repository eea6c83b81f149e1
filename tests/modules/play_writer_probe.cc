// Compiled on its own by the module-order tests (CMakeLists.txt) as code of the board
// and chips modules, the way the chips score a chip: reading the play compiles; writing
// its budget or its score (CHIPFALL_WRITE_PLAY) must fail the build, since only the
// session holds the key.
#include "game/board/session_state.hpp"

int ReadThePlay(const chipfall::SessionState& session) {
  return session.play().budget().Moves() + session.play().Score();
}

#ifdef CHIPFALL_WRITE_PLAY
void SpendAMove(chipfall::Play& play) { play.budget(chipfall::PlayKey{}).Spend(1); }
#endif
