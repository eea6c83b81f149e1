#include "game/board/session_state.hpp"

#include "game/level/level_profile.hpp"

namespace chipfall {

void SessionState::Reset() {
  SessionState* s = main.Get();
  if (!s)
    return;
  ActivityCounters::Current().Reset();
  s->eventCount = 0;
  s->score = 0;
  s->isPlaying = true;
  s->newBest = false;
  // Without a chosen level there are no moves to play.
  s->movesCount = LevelProfile::main ? LevelProfile::main->moveCount : 0;
}

} // namespace chipfall
