#include "game/match/move.hpp"

#include "game/board/board_snapshot.hpp"
#include "game/board/chip.hpp"
#include "game/board/field_assistant.hpp"
#include "game/board/line_analysis.hpp"
#include "game/board/slot.hpp"
#include "game/board/slot_for_chip.hpp"
#include "game/level/level_profile.hpp"

#include <utility>

namespace chipfall {

namespace {

SlotForChip* HolderAt(const FieldAssistant& board, int x, int y) {
  const Slot* slot = board.GetSlot(x, y);
  return slot ? slot->slotForChip.Get() : nullptr;
}

// The cheap tests, run before any analysis: both cells exist, neither has a blocker,
// the chips differ, and no wall stands between the two.
bool MayPair(const CellSnapshot& a, const CellSnapshot& b, bool across) {
  if (!a.slot || !b.slot)
    return false;
  if (a.block > 0 || b.block > 0)
    return false;
  if (a.chip.id == b.chip.id)
    return false;
  return across ? !a.wallV : !a.wallH;
}

// MatchAnaliz of cell (x, y) as the snapshot stands.
std::optional<Solution> Analyse(const BoardSnapshot& snapshot, int x, int y) {
  const CellSnapshot* centre = snapshot.At(x, y);
  if (!centre || !centre->chip.object || !centre->chip.matchable)
    return std::nullopt;
  const int32_t id = centre->chip.id;
  // AnalizeLines asks only of cells inside the board.
  const auto counts = [&](int cx, int cy) -> std::optional<int32_t> {
    const ChipSnapshot& chip = snapshot.cells(cx, cy).chip;
    if (!chip.object || chip.id != id || !chip.matchable)
      return std::nullopt;
    return chip.potencial;
  };
  return AnalizeLines(x, y, id, centre->chip.potencial, snapshot.cells.Width(), snapshot.cells.Height(),
                      counts);
}

// Two cells with their chips exchanged, as AnalizSwap would leave the board: each chip
// is asked whether it could be matched in the other cell.
void Exchange(CellSnapshot& a, CellSnapshot& b, bool settled) {
  std::swap(a.chip, b.chip);
  a.chip.matchable = a.chip.object->IsMatchebleIn(a.holder, settled);
  b.chip.matchable = b.chip.object->IsMatchebleIn(b.holder, settled);
}

} // namespace

void match::AnalizSwap(const Move& m) {
  const FieldAssistant* board = FieldAssistant::main.Get();
  if (!board)
    return;
  SlotForChip* from = HolderAt(*board, m.fromX, m.fromY);
  SlotForChip* to = HolderAt(*board, m.toX, m.toY);
  Chip* a = from ? from->GetChip() : nullptr;
  Chip* b = to ? to->GetChip() : nullptr;
  if (!a || !b)
    return;
  // SetChip empties the chip's former holder, so b's holder is taken first.
  from->SetChip(b);
  to->SetChip(a);
}

std::vector<Move> match::FindMoves() {
  std::vector<Move> moves;
  const FieldAssistant* board = FieldAssistant::main.Get();
  const LevelProfile* profile = LevelProfile::main.get();
  if (!board || !board->Object().ActiveInHierarchy() || !profile || !board->field)
    return moves;
  // The profile gives the size; the description may be smaller on a half-built board.
  const int W = profile->width;
  const int H = profile->height;

  BoardSnapshot snapshot = TakeBoardSnapshot(*board);

  const auto rate = [&](int x, int y, int tx, int ty, bool across) {
    CellSnapshot* from = snapshot.At(x, y);
    CellSnapshot* to = snapshot.At(tx, ty);
    if (!from || !to || !MayPair(*from, *to, across))
      return;
    // Without both chips there is no swap to try; analysing the untouched cells would
    // only rate a line already standing on the board.
    if (!from->chip.object || !to->chip.object)
      return;
    const ChipSnapshot keepFrom = from->chip;
    const ChipSnapshot keepTo = to->chip;
    Exchange(*from, *to, snapshot.settled);
    Move m;
    m.fromX = x;
    m.fromY = y;
    m.toX = tx;
    m.toY = ty;
    if (std::optional<Solution> s = Analyse(snapshot, x, y)) {
      m.solution = s;
      m.potencial += s->potencial;
    }
    if (std::optional<Solution> s = Analyse(snapshot, tx, ty)) {
      if (!m.solution || m.potencial < s->potencial)
        m.solution = s;
      m.potencial += s->potencial;
    }
    // Two power-ups side by side combine when swapped, even without a line.
    const auto powerUp = [](const ChipSnapshot& chip) { return !chip.plain && !chip.item; };
    const bool twoPowerUps = powerUp(from->chip) && powerUp(to->chip);
    from->chip = keepFrom;
    to->chip = keepTo;
    if (m.potencial != 0 || twoPowerUps)
      moves.push_back(std::move(m));
  };

  for (int x = 0; x + 1 < W; ++x)
    for (int y = 0; y < H; ++y)
      rate(x, y, x + 1, y, true);
  for (int x = 0; x < W; ++x)
    for (int y = 0; y + 1 < H; ++y)
      rate(x, y, x, y + 1, false);
  return moves;
}

} // namespace chipfall
