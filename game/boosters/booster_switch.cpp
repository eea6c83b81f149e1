#include "game/boosters/booster_switch.hpp"
#include "engine/runtime.hpp"

#include "game/input/animation_assistant.hpp"
#include "game/session/session_assistant.hpp"

namespace chipfall {

namespace {

void ForceSwap(bool on) {
  if (AnimationAssistant* animation = AnimationAssistant::main.Get())
    animation->forceSwap = on;
}

} // namespace

void BoosterSwitch::OnEnable() { StartRoutine(Switch()); }

void BoosterSwitch::OnDisable() { ForceSwap(false); }

engine::Routine BoosterSwitch::Switch() {
  co_await BoardAtRest();
  SessionAssistant* session = SessionAssistant::main.Get();
  if (!session)
    co_return;
  int32_t currentEventCount = session->eventCount;
  int32_t currentMovesCount = session->movesCount;
  ForceSwap(true);
  // A swap lowers movesCount and raises eventCount; a combination of two power-ups
  // raises the stamp only once its own work does, so both must have changed.
  while (session->eventCount == currentEventCount || session->movesCount == currentMovesCount) {
    co_await engine::NextFrame{};
    session = SessionAssistant::main.Get();
    if (!session)
      co_return;
    // A closing page gives no swap away: what happens meanwhile is an ordinary move.
    const bool open = StillOpen();
    ForceSwap(open);
    if (!open) {
      currentEventCount = session->eventCount;
      currentMovesCount = session->movesCount;
    }
  }
  ForceSwap(false);
  session->movesCount += 1;
  CloseBooster();
}

} // namespace chipfall
