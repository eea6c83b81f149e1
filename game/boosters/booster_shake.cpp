/*
 * Answers the activation message with one run that waits for a resting board, reports the use and
 * has the session shuffle; a press during a run is refused at the button.
 */
#include "game/boosters/booster_shake.hpp"
#include "engine/runtime.hpp"

#include "game/boosters/booster_button.hpp"
#include "game/boosters/booster_page.hpp"
#include "game/level/messages.hpp"
#include "game/session/session_assistant.hpp"

namespace chipfall {

const engine::OperationTable* BoosterShake::Operations() const {
  static const engine::OperationTable table =
      engine::Operations<BoosterShake>().On(messages::kBoosterActivate, &BoosterShake::BoosterActivate);
  return &table;
}

void BoosterShake::BoosterActivate() {
  if (*busy) {
    if (auto* button = Object().GetComponent<BoosterButton>())
      button->Refuse();
    return;
  }
  StartRoutine(CreatingBombs());
}

engine::Routine BoosterShake::CreatingBombs() {
  // Raised before the first wait, so the wait for rest already counts as running.
  const BusyFlag::Raise running = busy.Hold();
  co_await WaitForBoardAtRest(World().time);
  // Fetched after the wait, as the session may have gone meanwhile.
  SessionAssistant* session = SessionAssistant::main.Get();
  if (!session)
    co_return;
  session->Report(PlayEventKind::BoosterUsed);
  const engine::RoutineRef shuffle = session->StartRoutine(session->Shuffle(true));
  co_await shuffle;
}

} // namespace chipfall
