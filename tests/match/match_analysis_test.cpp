#include "match_fixture.hpp"

#include "game/board/slot_gravity.hpp"

#include <gtest/gtest.h>

namespace matchtest {
namespace {

struct Expect {
  int posH, negH, posV, negV;
  int count, potencial;
  bool h, v;
};

struct AnalysisCase {
  const char* name;
  std::vector<std::string> rows; // top row first
  int x, y;                      // analysed cell, board coordinates
  std::optional<Expect> expect;  // none: no record
};

// The shapes through one cell, on settled boards whose other chips line up with
// nothing. Board row y = 0 is the last picture row.
const std::vector<AnalysisCase> kAnalysisCases = {
    {"line of 3 across, left end", {"ooooo", "o111o", "ooooo"}, 1, 1, Expect{2, 0, 0, 0, 3, 3, true, false}},
    {"line of 3 across, middle", {"ooooo", "o111o", "ooooo"}, 2, 1, Expect{1, 1, 0, 0, 3, 3, true, false}},
    {"line of 3 across, at the board edge", {"111oo", "ooooo"}, 0, 1, Expect{2, 0, 0, 0, 3, 3, true, false}},
    {"line of 4 up and down, second from the bottom",
     {"o1o", "o1o", "o1o", "o1o", "ooo"},
     1,
     2,
     Expect{0, 0, 2, 1, 4, 4, false, true}},
    {"line of 5 across, middle",
     {"ooooooo", "o11111o", "ooooooo"},
     3,
     1,
     Expect{2, 2, 0, 0, 5, 5, true, false}},
    {"L of 3 and 3, corner",
     {"o1ooo", "o1ooo", "o111o", "ooooo"},
     1,
     1,
     Expect{2, 0, 2, 0, 5, 5, true, true}},
    {"same L, far end of the across arm",
     {"o1ooo", "o1ooo", "o111o", "ooooo"},
     3,
     1,
     Expect{0, 2, 0, 0, 3, 3, true, false}},
    {"same L, far end of the up arm",
     {"o1ooo", "o1ooo", "o111o", "ooooo"},
     1,
     3,
     Expect{0, 0, 0, 2, 3, 3, false, true}},
    {"T of 5 across and 3 up and down, crossing",
     {"o11111o", "ooo1ooo", "ooo1ooo", "ooooooo"},
     3,
     3,
     Expect{2, 2, 0, 2, 7, 7, true, true}},
    {"two across and one above: no line", {"oo1oo", "o11oo", "ooooo"}, 2, 1, std::nullopt},
    {"two left, one right: a line of four seen from inside",
     {"oooooo", "o1111o", "oooooo"},
     3,
     1,
     Expect{1, 2, 0, 0, 4, 4, true, false}},
    {"across line and a single equal chip above",
     {"oo1oo", "o111o", "ooooo"},
     2,
     1,
     Expect{1, 1, 1, 0, 3, 3, true, false}},
    {"a hole in the row ends the run", {"ooooo", "1 11o", "ooooo"}, 2, 1, std::nullopt},
    // Empty cells in the top row: nothing falls into them.
    {"an empty cell ends the run", {"1_11o", "ooooo"}, 2, 1, std::nullopt},
    {"a foreign colour ends the run, and nothing beyond counts",
     {"oooooo", "o1121o", "oooooo"},
     2,
     1,
     std::nullopt},
    {"no chip in the cell", {"o1_1o", "ooooo"}, 2, 1, std::nullopt},
};

TEST(MatchAnalysis, ShapesThroughOneCell) {
  for (const AnalysisCase& c : kAnalysisCases) {
    SCOPED_TRACE(c.name);
    MatchBoard b;
    b.BuildSettled(c.rows);
    ASSERT_EQ(b.session->gravity(), 0);
    const std::optional<Solution> s = b.Analyse(c.x, c.y);
    if (!c.expect) {
      EXPECT_FALSE(s.has_value());
      continue;
    }
    ASSERT_TRUE(s.has_value());
    const Expect& e = *c.expect;
    EXPECT_EQ(s->posH, e.posH);
    EXPECT_EQ(s->negH, e.negH);
    EXPECT_EQ(s->posV, e.posV);
    EXPECT_EQ(s->negV, e.negV);
    EXPECT_EQ(s->count, e.count);
    EXPECT_EQ(s->potencial, e.potencial);
    EXPECT_EQ(s->h, e.h);
    EXPECT_EQ(s->v, e.v);
    EXPECT_EQ(s->x, c.x);
    EXPECT_EQ(s->y, c.y);
    EXPECT_EQ(s->id, b.ChipAt(c.x, c.y)->id);
  }
}

TEST(MatchAnalysis, EveryCellOfALineReportsItAndNoOtherCellDoes) {
  MatchBoard b;
  b.BuildSettled({"ooooo", "o111o", "ooooo"});
  const std::vector<Solution> all = b.session->FindSolutions();
  ASSERT_EQ(all.size(), 3u);
  // Column by column from the left.
  for (size_t i = 0; i < all.size(); ++i) {
    EXPECT_EQ(all[i].x, static_cast<int>(i) + 1);
    EXPECT_EQ(all[i].y, 1);
    EXPECT_EQ(all[i].count, 3);
    EXPECT_EQ(all[i].potencial, 3);
  }
}

TEST(MatchAnalysis, ListIsInColumnOrderFromTheLeftEachFromTheBottom) {
  MatchBoard b;
  // A vertical line in column 3 and an across line in row 0 starting at column 0.
  b.BuildSettled({"ooo1", "ooo1", "ooo1", "222o"});
  const std::vector<Solution> all = b.session->FindSolutions();
  std::vector<std::pair<int, int>> cells;
  for (const Solution& s : all)
    cells.emplace_back(s.x, s.y);
  const std::vector<std::pair<int, int>> expected = {{0, 0}, {1, 0}, {2, 0}, {3, 1}, {3, 2}, {3, 3}};
  EXPECT_EQ(cells, expected);
}

TEST(MatchAnalysis, WallsDoNotBreakALine) {
  MatchBoard b;
  b.Picture({"ooooo", "o111o", "ooooo"});
  // Walls on the right of the first two chips of the line, and below the middle one.
  b.profile->SetWallV(1, b.Row(1), true);
  b.profile->SetWallV(2, b.Row(1), true);
  b.profile->SetWallH(2, b.Row(1), true);
  b.Build();
  b.Settle();
  ASSERT_TRUE(b.At(1, 1)->HasWall(Side::Right));
  const std::optional<Solution> s = b.Analyse(1, 1);
  ASSERT_TRUE(s.has_value());
  EXPECT_EQ(s->posH, 2);
  EXPECT_EQ(s->count, 3);
}

TEST(MatchAnalysis, APowerUpOfTheColourExtendsTheLineWithItsWeight) {
  MatchBoard b;
  b.Picture({"ooooo", "o111o", "ooooo"});
  // Power-up code 1 turns the chip into a line bomb of its own colour.
  b.profile->SetPowerup(3, b.Row(1), 1);
  b.Build();
  b.Settle();
  const Chip* bomb = b.ChipAt(3, 1);
  ASSERT_NE(bomb, nullptr);
  ASSERT_EQ(bomb->chipType, ChipType::CrossBomb);
  ASSERT_EQ(bomb->id, b.ChipAt(1, 1)->id);
  const std::optional<Solution> s = b.Analyse(1, 1);
  ASSERT_TRUE(s.has_value());
  EXPECT_EQ(s->count, 3);
  EXPECT_EQ(s->potencial, 1 + 1 + Chip::GetPotencial(bomb->powerId));
  EXPECT_EQ(s->potencial, 1 + 1 + Chip::GetPotencial(PowerId(ChipType::CrossBomb)));
}

TEST(MatchAnalysis, AChipBeingDestroyedYieldsNoRecordAndBreaksTheRun) {
  MatchBoard b;
  b.BuildSettled({"oooooo", "o1111o", "oooooo"});
  b.ChipAt(2, 1)->destroing = true;
  EXPECT_FALSE(b.Analyse(2, 1).has_value());
  // The line of four is cut into one and two.
  EXPECT_FALSE(b.Analyse(1, 1).has_value());
  EXPECT_FALSE(b.Analyse(3, 1).has_value());
  EXPECT_TRUE(b.session->FindSolutions().empty());
}

TEST(MatchAnalysis, AChipStillFallingYieldsNoRecordWhileTheBoardMoves) {
  MatchBoard b;
  b.Build({"ooooo", "o111o", "ooooo"});
  b.Step();
  // Every chip of the new board is on its way down from above the board.
  ASSERT_GT(b.session->gravity(), 0);
  EXPECT_FALSE(b.ChipAt(2, 1)->IsMatcheble());
  EXPECT_TRUE(b.session->FindSolutions().empty());
  b.Settle();
  EXPECT_EQ(b.session->FindSolutions().size(), 3u);
}

// The checks of IsMatcheble on a resting chip while some other chip is moving
// (gravity raised by hand, as a moving chip would).
struct MatchebleCase {
  const char* name;
  std::vector<std::string> rows;
  int x, y;
  void (*disturb)(MatchBoard&, Chip&);
  bool whileMoving;
};

const std::vector<MatchebleCase> kMatchebleCases = {
    {"resting chip, full neighbours", {"ooo", "ooo", "ooo"}, 1, 1, nullptr, true},
    {"flag move set", {"ooo", "ooo", "ooo"}, 1, 1, [](MatchBoard&, Chip& c) { c.move = true; }, false},
    {"off its cell",
     {"ooo", "ooo", "ooo"},
     1,
     1,
     [](MatchBoard&, Chip& c) {
       c.Object().SetPosition(c.Object().Position() + engine::Vec3{0.0f, 0.01f, 0.0f});
     },
     false},
    {"a hair off its cell still coincides",
     {"ooo", "ooo", "ooo"},
     1,
     1,
     [](MatchBoard&, Chip& c) {
       c.Object().SetPosition(c.Object().Position() + engine::Vec3{0.0f, 0.000001f, 0.0f});
     },
     true},
    {"velocity left over",
     {"ooo", "ooo", "ooo"},
     1,
     1,
     [](MatchBoard&, Chip& c) { c.velocity = 0.5f; },
     false},
    // The empty cell below can be reached straight from the top row.
    {"empty gravity cell below, out of shadow", {"o_o", "o_o", "ooo"}, 1, 0, nullptr, false},
    {"empty gravity cell to the left, out of shadow", {"_oo", "_oo", "ooo"}, 1, 1, nullptr, false},
    // The empty cell to the left lies under a hole: only a diagonal slide fills it, and
    // the blocker above the chip keeps anything from sliding in.
    {"empty shadowed cell beside", {" Bo", "_oo", "ooo"}, 1, 1, nullptr, true},
    // A blocker's cell is no gravity cell.
    {"blocker beside", {"ooo", "Boo", "ooo"}, 1, 1, nullptr, true},
};

TEST(MatchAnalysis, IsMatchebleWhileAnotherChipMoves) {
  for (const MatchebleCase& c : kMatchebleCases) {
    SCOPED_TRACE(c.name);
    MatchBoard b;
    b.BuildSettled(c.rows);
    Chip* chip = b.ChipAt(c.x, c.y);
    ASSERT_NE(chip, nullptr);
    if (c.disturb)
      c.disturb(b, *chip);
    // At rest everywhere, every chip not being destroyed may be matched.
    EXPECT_TRUE(chip->IsMatcheble());
    ActivityHold falling = b.Hold(Activity::Gravity);
    EXPECT_EQ(chip->IsMatcheble(), c.whileMoving);
    chip->destroing = true;
    EXPECT_FALSE(chip->IsMatcheble());
    falling.Release();
    EXPECT_FALSE(chip->IsMatcheble());
  }
}

TEST(MatchAnalysis, ShadowOfTheEmptyCellIsWhatDecides) {
  MatchBoard b;
  b.BuildSettled({" Bo", "_oo", "ooo"});
  Slot* empty = b.At(0, 1);
  ASSERT_TRUE(empty->GetShadow());
  Chip* chip = b.ChipAt(1, 1);
  const ActivityHold falling = b.Hold(Activity::Gravity);
  EXPECT_TRUE(chip->IsMatcheble());
  empty->slotGravity->shadow = false;
  EXPECT_FALSE(chip->IsMatcheble());
}

TEST(MatchAnalysis, AnalysisChangesNothing) {
  MatchBoard b;
  b.BuildSettled({"o1ooo", "o1ooo", "o111o", "ooooo"});
  const int events = b.session->eventCount;
  const int chips = b.ChipCount();
  for (int i = 0; i < 3; ++i)
    b.session->FindSolutions();
  EXPECT_EQ(b.session->eventCount, events);
  EXPECT_EQ(b.session->score(), 0);
  EXPECT_EQ(b.ChipCount(), chips);
  EXPECT_FALSE(b.ChipAt(1, 1)->destroing);
}

} // namespace
} // namespace matchtest
