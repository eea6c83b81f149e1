#include "game/board/session_state.hpp"

#include "engine/runtime.hpp"

namespace chipfall {

void SessionState::Reset() {
  SessionState* s = main.Get();
  if (!s)
    return;
  ActivityCounters::Current().Reset();
  s->eventCount = 0;
  s->isPlaying = true;
  s->newBest = false;
  s->NewPlay();
}

void SessionState::MatchingCounter() {
  ++eventCount;
  Report(PlayEventKind::BoardEvent, eventCount);
}

void SessionState::Report(PlayEventKind kind, int32_t value) {
  play_.Record(kind, value, World().time.frameCount);
  // A copy: answering may say more, which moves the list.
  const PlayEvent event = play_.Events().back();
  Answer(event);
}

} // namespace chipfall
