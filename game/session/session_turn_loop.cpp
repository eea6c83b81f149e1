#include "game/board/chip.hpp"
#include "game/board/field_assistant.hpp"
#include "game/board/slot.hpp"
#include "game/level/utils.hpp"
#include "game/match/recolour.hpp"
#include "game/session/session_assistant.hpp"

#include "engine/runtime.hpp"

namespace chipfall {

engine::Routine SessionAssistant::FindingSolutionsRoutine() {
  // Resting boards with lines since the moves last changed (a kept swap spends one).
  int32_t rounds = 0;
  int32_t moves = movesCount();
  bool rested = false;
  for (;;) {
    if (!isPlaying) {
      co_await engine::NextFrame{};
      continue;
    }
    std::vector<Solution> solutions = FindSolutions();
    if (solutions.empty()) {
      // The next search waits for a board that has been still for a moment: no swap or
      // booster animation and no chip in motion. Destructions do not hold it.
      co_await Utils::WaitFor(
          World().time, [this]() { return CanIMatch(); }, 0.1f);
      rested = true;
      continue;
    }
    if (rested) {
      rested = false;
      if (moves != movesCount()) {
        moves = movesCount();
        rounds = 0;
      }
      FieldAssistant* board = FieldAssistant::main.Get();
      if (++rounds > runawayRounds && board && match::QuietLines(*board) > 0) {
        solutions = FindSolutions();
        if (solutions.empty())
          continue;
      }
    }
    // The first of the most valuable; a later one must be strictly better.
    const Solution* best = &solutions.front();
    for (const Solution& s : solutions)
      if (s.potencial > best->potencial)
        best = &s;
    const FieldAssistant* board = FieldAssistant::main.Get();
    const Slot* centre = board ? board->GetSlot(best->x, best->y) : nullptr;
    const engine::Ref<Chip> centreChip = centre ? centre->GetChip() : nullptr;
    MatchSolution(*best);

    // A resolution starts the centre chip's destruction, so the next search sees a
    // changed board. Should the chip have refused, searching again now would find the
    // same record forever within this frame; let a frame pass instead.
    if (const Chip* chip = centreChip.Get(); chip && !chip->destroing)
      co_await engine::NextFrame{};
  }
}

} // namespace chipfall
