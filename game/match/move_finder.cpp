#include "game/match/move.hpp"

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

// What the analysis reads of each cell, taken once per search: the chip and whether it
// may be matched where it stands. The analysis of a trial swap reads these, with the
// two swapped chips put in each other's cells.
struct CellRecord {
  const SlotForChip* holder = nullptr;
  const Chip* chip = nullptr;
  // The chip's colour, weight and whether it is a plain chip, kept here so that the
  // analysis reads one small array.
  int32_t id = -1;
  int32_t potencial = 0;
  bool simple = true;
  bool matchable = false;
};

class BoardRecord {
public:
  BoardRecord(const FieldAssistant& board, int width, int height)
      : width_(width), height_(height), settled_(Chip::BoardSettled()),
        cells_(static_cast<size_t>(width * height)) {
    for (int x = 0; x < width; ++x)
      for (int y = 0; y < height; ++y) {
        CellRecord& cell = cells_[Index(x, y)];
        const Slot* slot = board.GetSlot(x, y);
        cell.holder = slot ? slot->slotForChip.Get() : nullptr;
        cell.chip = cell.holder ? cell.holder->GetChip() : nullptr;
        if (!cell.chip)
          continue;
        cell.id = cell.chip->id;
        cell.potencial = cell.chip->GetPotencial();
        cell.simple = cell.chip->chipType == ChipType::SimpleChip;
        cell.matchable = cell.chip->IsMatchebleIn(cell.chip->parentSlot.Get(), settled_);
      }
  }

  int Width() const { return width_; }
  bool Settled() const { return settled_; }
  int Height() const { return height_; }
  // The cell (x, y), or none outside the analysed board.
  CellRecord* At(int x, int y) {
    return x >= 0 && y >= 0 && x < width_ && y < height_ ? &cells_[Index(x, y)] : nullptr;
  }
  // The same for (x, y) known to lie on the analysed board.
  const CellRecord& Inside(int x, int y) const { return cells_[Index(x, y)]; }

private:
  size_t Index(int x, int y) const { return static_cast<size_t>(x * height_ + y); }

  int width_;
  int height_;
  bool settled_;
  std::vector<CellRecord> cells_;
};

// MatchAnaliz of cell (x, y) as the records stand.
std::optional<Solution> Analyse(BoardRecord& record, int x, int y) {
  const CellRecord* centre = record.At(x, y);
  if (!centre || !centre->chip || !centre->matchable)
    return std::nullopt;
  const int32_t id = centre->id;
  // AnalizeLines asks only of cells inside the board.
  const auto counts = [&](int cx, int cy) -> std::optional<int32_t> {
    const CellRecord& cell = record.Inside(cx, cy);
    if (!cell.chip || cell.id != id || !cell.matchable)
      return std::nullopt;
    return cell.potencial;
  };
  return AnalizeLines(x, y, id, centre->potencial, record.Width(), record.Height(), counts);
}

// The records of two cells with their chips exchanged, as AnalizSwap would leave the
// board: each chip is asked whether it could be matched in the other cell.
void Exchange(CellRecord& a, CellRecord& b, bool settled) {
  std::swap(a.chip, b.chip);
  std::swap(a.id, b.id);
  std::swap(a.potencial, b.potencial);
  std::swap(a.simple, b.simple);
  a.matchable = a.chip->IsMatchebleIn(a.holder, settled);
  b.matchable = b.chip->IsMatchebleIn(b.holder, settled);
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

  BoardRecord record(*board, FieldAssistant::width(), FieldAssistant::height());

  const auto rate = [&](int x, int y, int tx, int ty, bool across) {
    if (!MayPair(f, x, y, tx, ty, across))
      return;
    CellRecord* from = record.At(x, y);
    CellRecord* to = record.At(tx, ty);
    // Without both chips there is no swap to try; analysing the untouched cells would
    // only rate a line already standing on the board.
    if (!from || !to || !from->chip || !to->chip)
      return;
    const CellRecord keepFrom = *from;
    const CellRecord keepTo = *to;
    Exchange(*from, *to, record.Settled());
    Move m;
    m.fromX = x;
    m.fromY = y;
    m.toX = tx;
    m.toY = ty;
    if (std::optional<Solution> s = Analyse(record, x, y)) {
      m.solution = s;
      m.potencial += s->potencial;
    }
    if (std::optional<Solution> s = Analyse(record, tx, ty)) {
      if (!m.solution || m.potencial < s->potencial)
        m.solution = s;
      m.potencial += s->potencial;
    }
    // Two power-ups side by side combine when swapped, even without a line.
    const bool twoPowerUps = !from->simple && !to->simple;
    *from = keepFrom;
    *to = keepTo;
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
