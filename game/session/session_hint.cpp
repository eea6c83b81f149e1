#include "engine/runtime.hpp"
#include "game/board/chip.hpp"
#include "game/board/field_assistant.hpp"
#include "game/board/slot.hpp"
#include "game/level/utils.hpp"
#include "game/session/session_assistant.hpp"

namespace chipfall {

engine::Routine SessionAssistant::ShowingHintRoutine() {
  // The event count of the last hint: one hint per board event.
  int32_t hintOrder = 0;
  const float delay = hintDelay;
  for (;;) {
    co_await Utils::WaitFor(
        World().time, [this]() { return CanIWait(); }, delay);
    if (hintOrder < eventCount && !play_.Ended()) {
      hintOrder = eventCount;
      ShowHint();
    }
  }
}

void SessionAssistant::ShowHint() {
  const std::vector<Move> moves = FindMoves();
  if (moves.empty())
    return;
  // Any listed move, with the same chance; the hint does not give the best one away.
  const Move& m = moves[static_cast<size_t>(World().random.Range(0, static_cast<int>(moves.size())))];
  const FieldAssistant* board = FieldAssistant::main.Get();
  if (!board)
    return;
  const int32_t stamp = eventCount;
  const auto flash = [&](int x, int y) {
    const Slot* slot = board->GetSlot(x, y);
    if (Chip* chip = slot ? slot->GetChip() : nullptr)
      chip->Flashing(stamp);
  };

  // Two power-ups brought together without a line have no line to show: both chips of
  // the move flash.
  if (!m.solution) {
    flash(m.fromX, m.fromY);
    flash(m.toX, m.toY);
    return;
  }
  // The chips already on the line, which the swap leaves where they are...
  const Solution& s = *m.solution;
  if (s.h)
    for (int x = s.x - s.negH; x <= s.x + s.posH; ++x)
      if (x != s.x)
        flash(x, s.y);
  if (s.v)
    for (int y = s.y - s.negV; y <= s.y + s.posV; ++y)
      if (y != s.y)
        flash(s.x, y);
  // ...and the chip that has to move: the move's other cell than where the line is made.
  if (m.fromX != s.x || m.fromY != s.y)
    flash(m.fromX, m.fromY);
  if (m.toX != s.x || m.toY != s.y)
    flash(m.toX, m.toY);
}

} // namespace chipfall
