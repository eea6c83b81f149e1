#include "game/boosters/booster_free_bombs.hpp"
#include "engine/runtime.hpp"

#include "game/board/field_assistant.hpp"
#include "game/boosters/booster_button.hpp"
#include "game/boosters/booster_page.hpp"
#include "game/level/messages.hpp"
#include "game/session/session_assistant.hpp"

#include <array>

namespace chipfall {

const engine::OperationTable* BoosterFreeBombs::Operations() const {
  static const engine::OperationTable table = engine::Operations<BoosterFreeBombs>().On(
      messages::kBoosterActivate, &BoosterFreeBombs::BoosterActivate);
  return &table;
}

void BoosterFreeBombs::BoosterActivate() {
  const FieldAssistant* board = FieldAssistant::main.Get();
  if (*busy || !board || !board->HasPlainChip()) {
    if (auto* button = Object().GetComponent<BoosterButton>())
      button->Refuse();
    return;
  }
  StartRoutine(CreatingBombs());
}

engine::Routine BoosterFreeBombs::CreatingBombs() {
  const BusyFlag::Raise running = busy.Hold();
  co_await WaitForBoardAtRest(World().time);
  if (SessionAssistant* session = SessionAssistant::main.Get()) {
    session->Report(PlayEventKind::BoosterUsed);
    session->MatchingCounter();
  }
  constexpr std::array<Powerup, 6> kOrder{Powerup::SimpleBomb, Powerup::SimpleBomb, Powerup::SimpleBomb,
                                          Powerup::CrossBomb,  Powerup::CrossBomb,  Powerup::ColorBomb};
  for (size_t i = 0; i < kOrder.size(); ++i) {
    if (i > 0)
      co_await engine::Seconds{kSpacing};
    // A shuffle (the shake booster's, started in the same frame as this run when both
    // waited for the same board) turns play off for a while: the bombs come after it.
    // Only the level's end stops the run, its bar being on its way out.
    for (;;) {
      const SessionAssistant* session = SessionAssistant::main.Get();
      if (!session || session->play().Ending())
        co_return;
      if (session->isPlaying)
        break;
      co_await engine::NextFrame{};
    }
    if (FieldAssistant* board = FieldAssistant::main.Get())
      board->AddPowerup(kOrder[i]);
  }
}

} // namespace chipfall
