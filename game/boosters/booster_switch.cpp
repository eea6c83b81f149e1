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

// A swap spends its move and raises the event stamp at once; a combination of two
// power-ups raises the stamp only once its own work does. The move comes back after both.
bool SwapSettled(const Play& play, size_t seen) {
  bool spent = false;
  bool event = false;
  for (const PlayEvent& e : play.EventsSince(seen)) {
    spent = spent || e.kind == PlayEventKind::MovesSpent;
    event = event || e.kind == PlayEventKind::BoardEvent;
  }
  return spent && event;
}

} // namespace

void BoosterSwitch::OnEnable() { StartRoutine(Switch()); }

void BoosterSwitch::OnDisable() { ForceSwap(false); }

engine::Routine BoosterSwitch::Switch() {
  co_await BoardAtRest();
  SessionAssistant* session = SessionAssistant::main.Get();
  if (!session)
    co_return;
  // The events seen before the swap; a closing page gives no swap away, so what happens
  // meanwhile is an ordinary move and the count starts again.
  size_t seen = session->play().Events().size();
  ForceSwap(true);
  while (!SwapSettled(session->play(), seen)) {
    co_await engine::NextFrame{};
    session = SessionAssistant::main.Get();
    if (!session)
      co_return;
    const bool open = StillOpen();
    ForceSwap(open);
    if (!open)
      seen = session->play().Events().size();
  }
  ForceSwap(false);
  session->Report(PlayEventKind::BoosterUsed);
  session->RefundMove();
  CloseBooster();
}

} // namespace chipfall
