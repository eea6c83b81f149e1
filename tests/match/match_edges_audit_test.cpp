#include "match_fixture.hpp"

#include <gtest/gtest.h>

namespace matchtest {
namespace {

struct EdgeCase {
  const char* name;
  std::vector<std::string> rows; // top row first
  int x, y;                      // analysed cell
  int posH, negH, posV, negV;
  bool h, v;
};

// Runs end at every edge of the board, and the sizes are not mixed up on boards that
// are not square.
const std::vector<EdgeCase> kEdges = {
    {"right edge", {"oooo", "o111", "oooo"}, 3, 1, 0, 2, 0, 0, true, false},
    {"top edge of a tall board", {"o1o", "o1o", "o1o", "ooo", "ooo", "ooo"}, 1, 5, 0, 0, 0, 2, false, true},
    {"bottom edge of a tall board",
     {"ooo", "ooo", "ooo", "o1o", "o1o", "o1o"},
     1,
     0,
     0,
     0,
     2,
     0,
     false,
     true},
    {"top right corner of a wide board", {"oooo111", "oooooo1", "oooooo1"}, 6, 2, 0, 2, 0, 2, true, true},
};

TEST(MatchAnalysisEdges, RunsStopAtEachBoardEdge) {
  for (const EdgeCase& c : kEdges) {
    SCOPED_TRACE(c.name);
    MatchBoard b;
    b.BuildSettled(c.rows);
    const std::optional<Solution> s = b.Analyse(c.x, c.y);
    ASSERT_TRUE(s.has_value());
    EXPECT_EQ(s->posH, c.posH);
    EXPECT_EQ(s->negH, c.negH);
    EXPECT_EQ(s->posV, c.posV);
    EXPECT_EQ(s->negV, c.negV);
    EXPECT_EQ(s->h, c.h);
    EXPECT_EQ(s->v, c.v);
  }
}

// A straight line of five up and down (only `v`): a colour bomb, not a line bomb, in the
// cell of the chip that came to rest last.
TEST(MatchResolutionEdges, StraightLineOfFiveUpAndDownLeavesAColourBomb) {
  MatchBoard b;
  b.BuildSettled({"o1o", "o1o", "o1o", "o1o", "o1o", "ooo"});
  for (int y = 1; y <= 5; ++y)
    b.ChipAt(1, y)->movementID = 10 + y;
  b.ChipAt(1, 2)->movementID = 40; // the latest, below the analysed cell
  const std::optional<Solution> s = b.Analyse(1, 4);
  ASSERT_TRUE(s.has_value());
  ASSERT_TRUE(s->v);
  ASSERT_FALSE(s->h);
  ASSERT_EQ(s->count, 5);
  const int32_t colour = s->id;
  b.session->MatchSolution(*s);
  EXPECT_EQ(b.session->score(), 40);
  const Chip* power = b.ChipAt(1, 2);
  ASSERT_NE(power, nullptr);
  EXPECT_EQ(power->chipType, ChipType::ColorBomb);
  EXPECT_EQ(power->id, colour);
  EXPECT_FALSE(power->destroing);
  for (int y : {1, 3, 4, 5})
    EXPECT_TRUE(b.ChipAt(1, y)->destroing) << y;
  EXPECT_FALSE(b.ChipAt(1, 0)->destroing);
}

} // namespace
} // namespace matchtest
