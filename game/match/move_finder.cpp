#include "game/match/move.hpp"

#include "game/board/field_assistant.hpp"
#include "game/board/slot.hpp"
#include "game/board/slot_for_chip.hpp"
#include "game/board/chip.hpp"
#include "game/level/level_profile.hpp"

namespace chipfall {

namespace {

SlotForChip* HolderAt(const FieldAssistant& board, int x, int y) {
  const Slot* slot = board.GetSlot(x, y);
  return slot ? slot->slotForChip.Get() : nullptr;
}

// The cheap tests on the board description, run before any analysis: both cells exist,
// neither has a blocker, the chips differ, and no wall stands between the two.
bool MayPair(const Field& f, int x, int y, int tx, int ty, bool across) {
  if (!f.slots.Contains(x, y) || !f.slots.Contains(tx, ty))
    return false;
  if (!f.slots(x, y) || !f.slots(tx, ty))
    return false;
  if (f.blocks(x, y) > 0 || f.blocks(tx, ty) > 0)
    return false;
  if (f.chips(x, y) == f.chips(tx, ty))
    return false;
  return across ? !f.wallsV(x, y) : !f.wallsH(x, y);
}

// Analyses one cell of a virtually swapped pair and notes its chip's kind.
std::optional<Solution> Analyse(const SlotForChip* holder, std::string& kind) {
  const Chip* chip = holder ? holder->GetChip() : nullptr;
  kind = chip ? chip->chipType : "SimpleChip";
  return holder ? holder->MatchAnaliz() : std::nullopt;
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
  const Field& f = *board->field;
  // The profile gives the size; the description may be smaller on a half-built board.
  const int W = profile->width;
  const int H = profile->height;

  const auto rate = [&](int x, int y, int tx, int ty, bool across) {
    if (!MayPair(f, x, y, tx, ty, across))
      return;
    Move m;
    m.fromX = x;
    m.fromY = y;
    m.toX = tx;
    m.toY = ty;
    SlotForChip* from = HolderAt(*board, x, y);
    SlotForChip* to = HolderAt(*board, tx, ty);
    // The trial swap re-parents the chips; their places among the cells' children are
    // put back afterwards, so that the board is left exactly as it was.
    Chip* a = from ? from->GetChip() : nullptr;
    Chip* b = to ? to->GetChip() : nullptr;
    // Without both chips there is no swap to try; analysing the untouched cells would
    // only rate a line already standing on the board.
    if (!a || !b)
      return;
    const int indexA = a->Object().SiblingIndex();
    const int indexB = b->Object().SiblingIndex();

    AnalizSwap(m);
    std::string kindFrom;
    std::string kindTo;
    if (std::optional<Solution> s = Analyse(from, kindFrom)) {
      m.solution = s;
      m.potencial += s->potencial;
    }
    if (std::optional<Solution> s = Analyse(to, kindTo)) {
      if (!m.solution || m.potencial < s->potencial)
        m.solution = s;
      m.potencial += s->potencial;
    }
    AnalizSwap(m);

    a->Object().SetSiblingIndex(indexA);
    b->Object().SetSiblingIndex(indexB);
    // Two power-ups side by side combine when swapped, even without a line.
    if (m.potencial != 0 || (kindFrom != "SimpleChip" && kindTo != "SimpleChip"))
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
