#include "match_fixture.hpp"

#include "game/board/board_snapshot.hpp"

#include <gtest/gtest.h>

#include <random>
#include <tuple>

namespace matchtest {
namespace {

using Move = SessionAssistant::Move;

// A copy of the board as plain data, and the moves worked out on it by brute force:
// swap two neighbouring chips, look along both lines through each of the two cells.
class Reference {
public:
  explicit Reference(const MatchBoard& b) : w_(b.width), h_(b.height), f_(*b.field->field) {
    cells_.resize(static_cast<size_t>(w_ * h_));
    for (int x = 0; x < w_; ++x)
      for (int y = 0; y < h_; ++y)
        if (const Chip* c = b.ChipAt(x, y))
          cell(x, y) = {true, c->id, c->GetPotencial(), c->chipType};
  }

  // (from x, from y, to x, to y, potencial), in the finder's order.
  std::vector<std::tuple<int, int, int, int, int>> Moves() {
    std::vector<std::tuple<int, int, int, int, int>> out;
    for (int x = 0; x + 1 < w_; ++x)
      for (int y = 0; y < h_; ++y)
        Try(x, y, x + 1, y, !f_.wallsV(x, y), out);
    for (int x = 0; x < w_; ++x)
      for (int y = 0; y + 1 < h_; ++y)
        Try(x, y, x, y + 1, !f_.wallsH(x, y), out);
    return out;
  }

private:
  struct Cell {
    bool chip = false;
    int id = -1;
    int weight = 0;
    ChipType kind = ChipType::None;
  };
  Cell& cell(int x, int y) { return cells_[static_cast<size_t>(x * h_ + y)]; }
  bool Same(int x, int y, int id) {
    return x >= 0 && y >= 0 && x < w_ && y < h_ && cell(x, y).chip && cell(x, y).id == id;
  }
  // The worth of the lines through (x, y): its weight plus the weights of each line of
  // at least two more chips of its colour.
  int Worth(int x, int y) {
    const Cell& c = cell(x, y);
    int total = 0;
    bool any = false;
    for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{0, 1}}) {
      int n = 0;
      int sum = 0;
      for (int s : {1, -1})
        for (int cx = x + s * dx, cy = y + s * dy; Same(cx, cy, c.id); cx += s * dx, cy += s * dy) {
          ++n;
          sum += cell(cx, cy).weight;
        }
      if (n >= 2) {
        any = true;
        total += sum;
      }
    }
    return any ? total + c.weight : 0;
  }
  void Try(int x, int y, int tx, int ty, bool open, std::vector<std::tuple<int, int, int, int, int>>& out) {
    Cell& a = cell(x, y);
    Cell& b = cell(tx, ty);
    if (!open || !a.chip || !b.chip || a.id == b.id || f_.blocks(x, y) > 0 || f_.blocks(tx, ty) > 0)
      return;
    std::swap(a, b);
    const int worth = Worth(x, y) + Worth(tx, ty);
    std::swap(a, b);
    if (worth != 0 || (a.kind != ChipType::SimpleChip && b.kind != ChipType::SimpleChip))
      out.emplace_back(x, y, tx, ty, worth);
  }

  int w_;
  int h_;
  const Field& f_;
  std::vector<Cell> cells_;
};

std::vector<std::tuple<int, int, int, int, int>> Found(MatchBoard& b) {
  std::vector<std::tuple<int, int, int, int, int>> out;
  for (const Move& m : b.session->FindMoves())
    out.emplace_back(m.fromX, m.fromY, m.toX, m.toY, m.potencial);
  return out;
}

// Everything about the board that a trial swap could disturb.
struct Snapshot {
  std::vector<std::tuple<int, int, engine::HandleId, int32_t, int32_t, int, engine::Vec3>> cells;
  bool operator==(const Snapshot& o) const {
    if (cells.size() != o.cells.size())
      return false;
    for (size_t i = 0; i < cells.size(); ++i) {
      const auto& [x, y, id, colour, movement, sibling, pos] = cells[i];
      const auto& [ox, oy, oid, ocolour, omovement, osibling, opos] = o.cells[i];
      if (x != ox || y != oy || !(id == oid) || colour != ocolour || movement != omovement ||
          sibling != osibling || !Chip::Coincide(pos, opos))
        return false;
    }
    return true;
  }
};
Snapshot Take(const MatchBoard& b) {
  Snapshot s;
  for (int x = 0; x < b.width; ++x)
    for (int y = 0; y < b.height; ++y) {
      if (!b.At(x, y))
        continue;
      const Chip* c = b.ChipAt(x, y);
      const bool owned = c && c->parentSlot.Get() == b.At(x, y)->slotForChip.Get() &&
                         c->Object().Parent() == &b.At(x, y)->Object();
      s.cells.emplace_back(x, y, c && owned ? c->Id() : engine::HandleId{}, c ? c->id : -1,
                           c ? c->movementID : -7, c ? c->Object().SiblingIndex() : -1,
                           c ? c->Object().Position() : engine::Vec3{});
    }
  return s;
}

// Random small boards of a few colours, with holes, empty cells, blockers and walls:
// the finder lists exactly the swaps that the brute force finds, in its order, with
// the same worth, and leaves the board as it was.
TEST(MoveFinder, ListsExactlyTheSwapsThatMakeALine) {
  std::mt19937 gen(5);
  int boards = 0;
  int moves = 0;
  for (int trial = 0; trial < 150; ++trial) {
    SCOPED_TRACE(trial);
    const int w = 3 + static_cast<int>(gen() % 4);
    const int h = 3 + static_cast<int>(gen() % 4);
    const int colours = 2 + static_cast<int>(gen() % 3);
    std::vector<std::string> rows(static_cast<size_t>(h), std::string(static_cast<size_t>(w), '1'));
    for (auto& row : rows)
      for (char& c : row) {
        const unsigned r = gen() % 20;
        c = r == 0 ? ' ' : r == 1 ? '_' : r == 2 ? 'B' : static_cast<char>('1' + gen() % colours);
      }
    MatchBoard b(100 + static_cast<uint64_t>(trial));
    b.Picture(rows);
    for (int i = 0; i < 3; ++i) {
      b.profile->SetWallV(static_cast<int>(gen() % w), static_cast<int>(gen() % h), true);
      b.profile->SetWallH(static_cast<int>(gen() % w), static_cast<int>(gen() % h), true);
    }
    b.Build();
    b.Settle();
    // The finder works on a board at rest without lines.
    if (!b.session->FindSolutions().empty())
      continue;
    ++boards;
    const Snapshot before = Take(b);
    const auto found = Found(b);
    EXPECT_EQ(found, Reference(b).Moves());
    EXPECT_TRUE(Take(b) == before) << "the board changed";
    moves += static_cast<int>(found.size());
  }
  // The table is only worth something if it tried real boards with real moves.
  EXPECT_GE(boards, 30);
  EXPECT_GE(moves, 60);
}

// The moves as the scene itself rates them: each pair swapped for real in the cells'
// records (AnalizSwap), both cells analysed, swapped back. It sees every chip as the
// match analysis does, moving ones included, and the blockers as they stand.
std::vector<std::tuple<int, int, int, int, int>> TrialSwaps(MatchBoard& b) {
  std::vector<std::tuple<int, int, int, int, int>> out;
  const Field& f = *b.field->field;
  const auto blocked = [&](int x, int y) {
    const Block* block = b.field->GetBlock(x, y);
    return block && block->level > 0;
  };
  const auto tryPair = [&](int x, int y, int tx, int ty, bool open) {
    const Chip* a = b.ChipAt(x, y);
    const Chip* c = b.ChipAt(tx, ty);
    if (!open || !a || !c || a->id == c->id || blocked(x, y) || blocked(tx, ty))
      return;
    Move m;
    m.fromX = x;
    m.fromY = y;
    m.toX = tx;
    m.toY = ty;
    b.session->AnalizSwap(m);
    const std::optional<Solution> first = b.Analyse(x, y);
    const std::optional<Solution> second = b.Analyse(tx, ty);
    b.session->AnalizSwap(m);
    const int worth = (first ? first->potencial : 0) + (second ? second->potencial : 0);
    if (worth != 0 || (a->chipType != ChipType::SimpleChip && c->chipType != ChipType::SimpleChip))
      out.emplace_back(x, y, tx, ty, worth);
  };
  for (int x = 0; x + 1 < b.width; ++x)
    for (int y = 0; y < b.height; ++y)
      tryPair(x, y, x + 1, y, !f.wallsV(x, y));
  for (int x = 0; x < b.width; ++x)
    for (int y = 0; y + 1 < b.height; ++y)
      tryPair(x, y, x, y + 1, !f.wallsH(x, y));
  return out;
}

// Boards caught while chips still fall and new ones drop in: a chip on its way, or beside
// a cell about to be filled, may not be matched, and a swapped chip is judged in the cell
// it is swapped into. The finder's own records must rate every pair as the trial swap
// through the scene does.
TEST(MoveFinder, OnAMovingBoardRatesAsATrialSwapThroughTheScene) {
  std::mt19937 gen(9);
  int moving = 0;
  for (int trial = 0; trial < 40; ++trial) {
    SCOPED_TRACE(trial);
    const int w = 4 + static_cast<int>(gen() % 4);
    const int h = 4 + static_cast<int>(gen() % 4);
    std::vector<std::string> rows(static_cast<size_t>(h), std::string(static_cast<size_t>(w), '1'));
    for (auto& row : rows)
      for (char& c : row) {
        const unsigned r = gen() % 10;
        c = r < 3 ? '_' : r == 3 ? 'B' : static_cast<char>('1' + gen() % 3);
      }
    MatchBoard b(300 + static_cast<uint64_t>(trial));
    b.Build(rows, true);
    for (int frame = 0; frame < 40; frame += 1 + static_cast<int>(gen() % 6)) {
      b.Step(1 + static_cast<int>(gen() % 6));
      if (b.session->gravity() != 0)
        ++moving;
      ASSERT_EQ(Found(b), TrialSwaps(b)) << "frame " << frame;
    }
  }
  EXPECT_GE(moving, 100) << "the boards should mostly be caught in motion";
}

// A diagonal pattern of three colours has no move at all; neither has a board whose
// only swaps would cross a wall or involve a blocker.
TEST(MoveFinder, BoardsWithoutMovesGiveAnEmptyList) {
  {
    MatchBoard b;
    std::vector<std::string> rows;
    for (int py = 0; py < 6; ++py) {
      std::string row;
      for (int x = 0; x < 6; ++x)
        row += static_cast<char>('1' + (x + py) % 3);
      rows.push_back(row);
    }
    b.BuildSettled(rows);
    ASSERT_TRUE(b.session->FindSolutions().empty());
    EXPECT_TRUE(b.session->FindMoves().empty());
  }
  // "1 2 1 1": moving the 2 out makes no line, moving the left 1 right would; a wall
  // stands between the first two cells.
  for (const bool wall : {false, true}) {
    MatchBoard b;
    b.Picture({"1211"});
    b.profile->SetWallV(0, 0, wall);
    b.Build();
    b.Settle();
    EXPECT_EQ(b.session->FindMoves().size(), wall ? 0u : 1u) << "wall " << wall;
  }
  // The same with a blocker in the way, and again once the blocker is gone and the 2
  // above has fallen into its cell.
  MatchBoard b;
  b.BuildSettled({"o2oo", "1B11"});
  EXPECT_TRUE(b.session->FindMoves().empty());
  b.field->BlockCrush(1, 0, false);
  b.Step(60);
  ASSERT_EQ(b.field->GetBlock(1, 0), nullptr);
  b.Settle();
  ASSERT_NE(b.ChipAt(1, 0), nullptr);
  ASSERT_EQ(b.ChipAt(1, 1), nullptr);
  const std::vector<Move> moves = b.session->FindMoves();
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(std::tie(moves[0].fromX, moves[0].fromY, moves[0].toX, moves[0].toY),
            std::make_tuple(0, 0, 1, 0));
}

// A swap that completes a line at each of its two cells is listed once, worth both,
// with the better solution; a tie keeps the from-cell's.
TEST(MoveFinder, ASwapThatMakesTwoLinesIsWorthBoth) {
  struct Case {
    std::vector<std::string> rows;
    int potencial;
    int solutionX;
    int count;
  };
  const Case cases[] = {
      // The 1 goes right into a column of 1s, the 2 left into a column of 2s.
      {{"21oo", "21oo", "12oo"}, 6, 0, 3},
      // The 1 lands where a column and a row of 1s cross: that solution wins.
      {{"21oo", "21oo", "1211"}, 8, 1, 5},
  };
  for (const Case& c : cases) {
    MatchBoard b;
    b.BuildSettled(c.rows);
    ASSERT_TRUE(b.session->FindSolutions().empty());
    int listed = 0;
    for (const Move& m : b.session->FindMoves()) {
      if (m.fromX != 0 || m.fromY != 0 || m.toX != 1 || m.toY != 0)
        continue;
      ++listed;
      EXPECT_EQ(m.potencial, c.potencial);
      ASSERT_TRUE(m.solution.has_value());
      EXPECT_EQ(m.solution->x, c.solutionX);
      EXPECT_EQ(m.solution->y, 0);
      EXPECT_EQ(m.solution->count, c.count);
      EXPECT_TRUE(m.solution->v);
    }
    EXPECT_EQ(listed, 1);
  }
}

// Power-ups: a bomb pulled into a line weighs more; two power-ups of different colours
// side by side are a move without a line; two of the same colour are not.
TEST(MoveFinder, PowerUpsWeighMoreAndTwoOfThemAreAMove) {
  {
    // The bomb (2) at the left moves right into the row of 2s.
    MatchBoard b;
    b.Picture({"o3oo", "2122"});
    b.profile->SetPowerup(0, 1, 2); // a simple bomb
    b.Build();
    b.Settle();
    ASSERT_EQ(b.ChipAt(0, 0)->chipType, ChipType::SimpleBomb);
    const std::vector<Move> moves = b.session->FindMoves();
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].potencial, Chip::GetPotencial(b.ChipAt(0, 0)->powerId) + 2);
    EXPECT_GT(moves[0].potencial, 3);
  }
  for (const bool sameColour : {false, true}) {
    MatchBoard b;
    b.Picture({sameColour ? "11" : "12", "34"});
    b.profile->SetPowerup(0, 0, 2); // a simple bomb
    b.profile->SetPowerup(1, 0, 1); // a line bomb
    b.Build();
    b.Settle();
    const std::vector<Move> moves = b.session->FindMoves();
    if (sameColour) {
      EXPECT_TRUE(moves.empty());
      continue;
    }
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].fromX, 0);
    EXPECT_EQ(moves[0].fromY, 1);
    EXPECT_EQ(moves[0].toX, 1);
    EXPECT_EQ(moves[0].potencial, 0);
    EXPECT_FALSE(moves[0].solution.has_value());
  }
}

// No board to play on: an inactive board, no level. A swap of a chip with an empty
// cell is never a move, not even beside a line already standing.
TEST(MoveFinder, NothingToSearch) {
  MatchBoard b;
  b.BuildSettled({"1o1", "o1o"});
  ASSERT_EQ(b.session->FindMoves().size(), 1u);
  const Snapshot before = Take(b);
  b.field->Object().SetActive(false);
  EXPECT_TRUE(b.session->FindMoves().empty());
  b.field->Object().SetActive(true);
  EXPECT_TRUE(Take(b) == before);
  LevelProfile::main.reset();
  EXPECT_TRUE(b.session->FindMoves().empty());

  MatchBoard line;
  line.BuildSettled({"111_"});
  ASSERT_FALSE(line.session->FindSolutions().empty());
  EXPECT_TRUE(line.session->FindMoves().empty());
}

// AnalizSwap exchanges in the records only, and a second call undoes it.
TEST(MoveFinder, AnalizSwapTwiceRestores) {
  MatchBoard b;
  b.BuildSettled({"12"});
  const engine::Ref<Chip> a = b.ChipAt(0, 0);
  const engine::Ref<Chip> c = b.ChipAt(1, 0);
  const engine::Vec3 pa = a->Object().Position();
  Move m;
  m.toX = 1;
  b.session->AnalizSwap(m);
  EXPECT_EQ(b.ChipAt(0, 0), c.Get());
  EXPECT_EQ(b.ChipAt(1, 0), a.Get());
  EXPECT_EQ(TakeBoardSnapshot(*b.field).cells(0, 0).chip.id, c->id);
  EXPECT_TRUE(Chip::Coincide(a->Object().Position(), pa)) << "no chip moves on screen";
  b.session->AnalizSwap(m);
  EXPECT_EQ(b.ChipAt(0, 0), a.Get());
  EXPECT_EQ(TakeBoardSnapshot(*b.field).cells(1, 0).chip.id, c->id);
}

} // namespace
} // namespace matchtest
