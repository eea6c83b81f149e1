#include "game/match/match_resolution.hpp"

#include "engine/runtime.hpp"
#include "game/board/chip.hpp"
#include "game/board/field_assistant.hpp"
#include "game/board/slot.hpp"
#include "game/board/slot_for_chip.hpp"

#include <cmath>

namespace chipfall {

// The order of the list decides which of two equally valuable matches goes first: cells
// are taken column by column from the left (x = 0 first), each column from the bottom
// (y = 0 first). That is also the order in which the board builder creates the cells.
std::vector<Solution> match::FindSolutions() {
  std::vector<Solution> found;
  const FieldAssistant* board = FieldAssistant::main.Get();
  if (!board)
    return found;
  const int width = FieldAssistant::width();
  const int height = FieldAssistant::height();
  for (int x = 0; x < width; ++x)
    for (int y = 0; y < height; ++y) {
      const Slot* slot = board->GetSlot(x, y);
      const SlotForChip* holder = slot ? slot->slotForChip.Get() : nullptr;
      if (!holder)
        continue;
      if (std::optional<Solution> s = holder->MatchAnaliz())
        found.push_back(*s);
    }
  return found;
}

namespace {

// What a scan needs to carry from chip to chip.
struct Resolution {
  FieldAssistant& board;
  int32_t id;
  float score;
  // The most recently moved chip met so far; the first met wins a tie.
  int32_t bestId = -1;
  int bestX = -1;
  int bestY = -1;
};

// The matched chip leaves the board: its score, the blockers around it, its destruction,
// and the jelly under it.
void Resolve(Resolution& r, Chip& chip, int x, int y) {
  chip.SetScore(r.score);
  r.board.BlockCrush(x, y, true);
  chip.DestroyChip();
  r.board.JellyCrush(x, y);
}

// Resolves the run from (x, y) in steps of (dx, dy), stopping where the analysis would:
// no cell, no chip, another colour, or a chip that may not be matched.
void Scan(Resolution& r, int x, int y, int dx, int dy) {
  const int width = FieldAssistant::width();
  const int height = FieldAssistant::height();
  for (int cx = x + dx, cy = y + dy; cx >= 0 && cy >= 0 && cx < width && cy < height; cx += dx, cy += dy) {
    const Slot* slot = r.board.GetSlot(cx, cy);
    Chip* chip = slot ? slot->GetChip() : nullptr;
    if (!chip || chip->id != r.id || !chip->IsMatcheble())
      return;
    if (chip->movementID > r.bestId) {
      r.bestId = chip->movementID;
      r.bestX = cx;
      r.bestY = cy;
    }
    Resolve(r, *chip, cx, cy);
  }
}

} // namespace

void match::MatchSolution(SessionState& session, const Solution& s) {
  // Counted first: a record that turns out to be stale is still an event.
  session.MatchingCounter();
  FieldAssistant* board = FieldAssistant::main.Get();
  if (!board)
    return;
  const Slot* centre = board->GetSlot(s.x, s.y);
  Chip* c = centre ? centre->GetChip() : nullptr;
  if (!c || !c->IsMatcheble())
    return;
  session.Report(PlayEventKind::MatchResolved, s.count);

  // Each chip of a longer match is worth more; computed in single precision.
  const float value = std::pow(2.0f, static_cast<float>(s.count - 3)) / static_cast<float>(s.count);
  Resolution r{*board, s.id, value};
  if (s.h) {
    Scan(r, s.x, s.y, 1, 0);
    Scan(r, s.x, s.y, -1, 0);
  }
  if (s.v) {
    Scan(r, s.x, s.y, 0, 1);
    Scan(r, s.x, s.y, 0, -1);
  }

  // The power-up goes where the match was completed, the most recently moved chip; the
  // analysed cell wins only with a strictly later movement.
  int powerX = r.bestX;
  int powerY = r.bestY;
  if (c->movementID > r.bestId) {
    powerX = s.x;
    powerY = s.y;
  }
  Resolve(r, *c, s.x, s.y);

  const Slot* powerSlot = board->GetSlot(powerX, powerY);
  // Only the six colours have power-up templates.
  if (!powerSlot || s.count < 4 || s.id < 0 || s.id > 5)
    return;
  const engine::Vec3 position = powerSlot->Object().Position();
  if (s.count == 4)
    board->GetNewBomb(powerX, powerY, position, s.id);
  else if (s.h && s.v)
    board->GetNewCrossBomb(powerX, powerY, position, s.id);
  else
    board->GetNewColorBomb(powerX, powerY, position, s.id);
}

} // namespace chipfall
