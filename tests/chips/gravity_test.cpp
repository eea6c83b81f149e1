#include "tests/chips/board_fixture.hpp"

#include <gtest/gtest.h>

namespace {

using namespace chipstest;

// A chip resting on the bottom row, above a hole, a wall or a blocker never moves.
struct StayCase {
  const char* what;
  std::vector<std::string> rows;
  bool wallBelowTop; // a wall under the top cell
};

class GravityStays : public ::testing::TestWithParam<StayCase> {};

TEST_P(GravityStays, ChipKeepsItsCell) {
  const StayCase& c = GetParam();
  Board b;
  // Walls belong to the profile that the board is built from, so they are set before Build.
  if (c.wallBelowTop)
    b.profile->SetWallH(0, 0, true); // profile row 0 is the top row
  b.Build(c.rows);
  b.Settle();
  // Pictures list rows from the top while board rows count from the bottom, so three rows put the
  // first one at y = 2.
  const int top = static_cast<int>(c.rows.size()) - 1;
  Chip* chip = b.ChipAt(0, top);
  ASSERT_NE(chip, nullptr) << c.what;
  EXPECT_TRUE(Chip::Coincide(chip->Object().Position(), b.Position(0, top))) << c.what;
  EXPECT_EQ(b.session->gravity(), 0);
}

// In the pictures "o" is a chip, "_" an empty cell, a space a missing cell and "B" a blocker. All
// but the first case have an empty cell further down that the chip must not reach, and a single
// column leaves no diagonal way round.
INSTANTIATE_TEST_SUITE_P(Table, GravityStays,
                         ::testing::Values(StayCase{"bottom row", {"o"}, false},
                                           StayCase{"above a hole", {"o", " ", "_"}, false},
                                           StayCase{"above a wall", {"o", "_"}, true},
                                           StayCase{"above a blocker", {"o", "B", "_"}, false}));

TEST(Gravity, SettledBoardLeavesTheCounterAtZero) {
  Board b(3);
  // The picture has 31 chips and 5 empty cells. Falling chips close the gaps and the generators
  // add the missing five, which gives 36.
  b.Build({"oooooo", "oo_ooo", "o_oo_o", "oooooo", "_ooo_o", "oooooo"}, true);
  ASSERT_GT(b.session->gravity(), 0);
  ASSERT_GT(b.Settle(), 0);
  for (int x = 0; x < 6; ++x)
    for (int y = 0; y < 6; ++y) {
      Chip* c = b.ChipAt(x, y);
      ASSERT_NE(c, nullptr) << x << "," << y;
      EXPECT_FALSE(c->move);
      EXPECT_TRUE(Chip::Coincide(c->Object().Position(), b.Position(x, y)));
    }
  EXPECT_EQ(b.ChipCount(), 36);
  // Another second with the generators still on shows that a full board neither spawns nor moves.
  b.Step(60);
  EXPECT_EQ(b.session->gravity(), 0);
  EXPECT_EQ(b.ChipCount(), 36);
}

// The slide conditions, one at a time, on the chip in the left column's middle cell
// (0, 1), which tries the cell below-right, (1, 0). Column 1 is under a blocker, so
// (1, 0) and (1, 1) are in shadow.
struct SlideCase {
  const char* what;
  std::vector<std::string> rows;
  bool wallRightOfChip;   // wall between (0, 1) and (1, 1)
  bool wallRightOfBottom; // wall between (0, 0) and (1, 0)
  bool slides;
};

class SlideRight : public ::testing::TestWithParam<SlideCase> {};

TEST_P(SlideRight, ConditionsInTheirOrder) {
  const SlideCase& c = GetParam();
  Board b;
  const int h = static_cast<int>(c.rows.size());
  // Board row y is profile row h - 1 - y, so the chip's row 1 becomes h - 2 and the bottom row h -
  // 1. The wall is on the right side of column 0.
  if (c.wallRightOfChip)
    b.profile->SetWallV(0, h - 2, true);
  if (c.wallRightOfBottom)
    b.profile->SetWallV(0, h - 1, true);
  b.Build(c.rows);
  b.Step(); // shadows are computed before the first frame
  b.PlaceAtRest();
  const ActivityHold still = b.Hold(Activity::Animate); // nothing moves on its own from here
  SlotGravity* g = b.At(0, 1)->slotGravity.Get();
  Chip* chip = b.ChipAt(0, 1);
  ASSERT_NE(chip, nullptr);
  // SlideRight works on the chip held in this field, so the test fills it by hand before the
  // direct call.
  g->chip = chip;
  EXPECT_EQ(g->SlideRight(), c.slides) << c.what;
  // The return value and the board must agree: a slide that reports true has put the chip in (1,
  // 0), and a refused one has left that cell without it.
  EXPECT_EQ(b.ChipAt(1, 0) == chip, c.slides) << c.what;
}

// The corner has two paths: right and then down through (1, 1), or down and then right through (0,
// 0). One wall closes one path, so only both together stop the slide. The chip in (0, 0) does not
// close its path, as the second case shows. Where the left column is itself under a blocker, a
// chip with another on top of it has to wait.
INSTANTIATE_TEST_SUITE_P(
    Table, SlideRight,
    ::testing::Values(
        SlideCase{"open corner into a shadowed empty cell", {"_B", "o_", "o_"}, false, false, true},
        SlideCase{"one wall leaves the path through the bottom open", {"_B", "o_", "o_"}, true, false, true},
        SlideCase{
            "a wall under the corner leaves the path beside open", {"_B", "o_", "o_"}, false, true, true},
        SlideCase{"walls on both paths close the corner", {"_B", "o_", "o_"}, true, true, false},
        SlideCase{"target is a blocker", {"_B", "o_", "oB"}, false, false, false},
        SlideCase{"target holds a chip", {"_B", "o_", "oo"}, false, false, false},
        SlideCase{"target is not in shadow", {"__", "o_", "o_"}, false, false, false},
        SlideCase{"a chip above the target will fall into it", {"_B", "oo", "o_"}, false, false, false},
        SlideCase{
            "in shadow only the top chip of a stack slides", {"BB", "o_", "o_", "o_"}, false, false, false},
        SlideCase{"in shadow the top chip slides", {"BB", "__", "o_", "o_"}, false, false, true},
        SlideCase{"a chip that can fall does not slide", {"_B", "o_", "__"}, false, false, false}));

// Column 1 blocked in row 4 with (1, 3) empty below it, column 0 open: the chip resting
// on a chip in (0, 4) slides into (1, 3), the corner being open through (0, 3).
TEST(Gravity, ChipSlidesPastABlockerIntoTheShadowedCellBelowIt) {
  Board b;
  // Only (1, 3) is free for a slide: the chip in (0, 3) would aim at (1, 2), which is occupied.
  // The empty cell (0, 5) makes the chip in (0, 4) the top of its stack.
  b.Build({"__", "oB", "o_", "oo", "oo", "oo"});
  b.Step();
  b.PlaceAtRest();
  Chip* sliding = b.ChipAt(0, 4);
  // The slide changes cells within this one frame; the travel to the new position takes the frames
  // of the Settle below.
  b.Step();
  EXPECT_EQ(b.ChipAt(1, 3), sliding);
  EXPECT_EQ(b.ChipAt(0, 4), nullptr);
  b.Settle();
  EXPECT_EQ(b.ChipAt(1, 3), sliding);
  EXPECT_TRUE(Chip::Coincide(sliding->Object().Position(), b.Position(1, 3))) << "at 45 degrees, then rest";
  EXPECT_EQ(b.session->gravity(), 0);
}

TEST(Gravity, BothSidesTakeTheChipAboutHalfOfTheTime) {
  Board b(11);
  int left = 0;
  const int trials = 200;
  for (int i = 0; i < trials; ++i) {
    // Blockers on both sides put (0, 0) and (2, 0) in shadow, so the middle chip may go either
    // way. The same seeded board is rebuilt each time, so the random choices run on from trial to
    // trial.
    b.Build({"BoB", "_o_"});
    b.Step();
    b.PlaceAtRest();
    Chip* c = b.ChipAt(1, 1);
    b.Step();
    const bool toLeft = b.ChipAt(0, 0) == c;
    const bool toRight = b.ChipAt(2, 0) == c;
    ASSERT_NE(toLeft, toRight) << "exactly one side takes it, trial " << i;
    left += toLeft ? 1 : 0;
  }
  // The bounds are 70 and 130 of 200. A fair choice has a standard deviation of about 7, so they
  // lie some four deviations from the mean of 100.
  EXPECT_GT(left, trials * 35 / 100);
  EXPECT_LT(left, trials * 65 / 100);
}

// Shadow of one column of a 9-row board (rows listed from the top).
struct ShadowCase {
  const char* what;
  std::vector<std::string> rows;
  int wallUnderProfileRow;       // -1: none
  std::vector<bool> shadowByRow; // from row 0 (bottom) up
};

class ShadowColumn : public ::testing::TestWithParam<ShadowCase> {};

TEST_P(ShadowColumn, ByTheShadowRule) {
  const ShadowCase& c = GetParam();
  Board b;
  if (c.wallUnderProfileRow >= 0)
    b.profile->SetWallH(0, c.wallUnderProfileRow, true);
  b.Build(c.rows);
  b.Step();
  for (int y = 0; y < 9; ++y) {
    Slot* s = b.At(0, y);
    // Missing cells have no slot, so their entries in the expected list are not read; in the
    // second case those are rows 7 and 8.
    if (!s)
      continue;
    EXPECT_EQ(s->GetShadow(), c.shadowByRow[static_cast<size_t>(y)]) << c.what << ", row " << y;
  }
}

// A cell is in shadow when a blocker, a wall or a missing cell lies between it and the top. The
// blocker's own cell is not: with the blocker in row 5, rows 0 to 4 are shadowed and row 5 is
// clear.
INSTANTIATE_TEST_SUITE_P(
    Table, ShadowColumn,
    ::testing::Values(ShadowCase{"blocker in row 5",
                                 {"_", "_", "_", "B", "_", "_", "_", "_", "_"},
                                 -1,
                                 {true, true, true, true, true, false, false, false, false}},
                      ShadowCase{"top two cells missing",
                                 {" ", " ", "_", "_", "_", "_", "_", "_", "_"},
                                 -1,
                                 {true, true, true, true, true, true, true, true, true}},
                      // Board rows 6 and 7 are profile rows 2 and 1; the profile's wall sits on the lower
                      // side of its cell.
                      ShadowCase{"wall between rows 6 and 7",
                                 {"_", "_", "_", "_", "_", "_", "_", "_", "_"},
                                 1,
                                 {true, true, true, true, true, true, true, false, false}},
                      ShadowCase{"open column",
                                 {"_", "_", "_", "_", "_", "_", "_", "_", "_"},
                                 -1,
                                 std::vector<bool>(9, false)}));

TEST(Gravity, ChipShadowWalksUpThroughEmptyGravityCellsOnly) {
  Board b;
  b.Build({"oo", "__", "_B", "__", "__"});
  b.Step();
  b.PlaceAtRest();
  const ActivityHold still = b.Hold(Activity::Animate);
  EXPECT_TRUE(b.At(0, 0)->GetChipShadow()) << "chip three rows higher";
  // A chip does stand higher in this column, but the blocker in (1, 2) comes first on the way up.
  EXPECT_FALSE(b.At(1, 0)->GetChipShadow()) << "a blocker's cell ends the run";
  EXPECT_FALSE(b.At(0, 4)->GetChipShadow()) << "nothing above the top row";
}

TEST(Gravity, BrokenBlockerClearsTheShadowBelowAndLetsChipsFallIn) {
  Board b;
  b.Build({"o", "B", "_", "_"});
  b.Settle();
  EXPECT_TRUE(b.At(0, 0)->GetShadow());
  EXPECT_TRUE(b.At(0, 1)->GetShadow());
  Chip* chip = b.ChipAt(0, 3);
  b.field->BlockCrush(0, 2, false);
  // The shadows clear within the BlockCrush call, before any frame runs, so the chips above can
  // use the open column from the next step on.
  EXPECT_FALSE(b.At(0, 0)->GetShadow());
  EXPECT_FALSE(b.At(0, 1)->GetShadow());
  b.Step();
  b.Settle();
  // The chip drops straight through the former blocker's cell, from row 3 to row 0.
  EXPECT_EQ(b.ChipAt(0, 0), chip);
}

// A cell whose reaction found nothing to do sleeps until a change around it could give it
// something. Each case settles a board where the chip of `resting` stays put, checks that
// its cell sleeps, takes away the chip of `removed` and expects the resting chip in
// `target` one frame later, as a cell reacting every frame would have it.
struct WakeCase {
  const char* what;
  std::vector<std::string> rows;
  int restingX, restingY;
  int removedX, removedY;
  int targetX, targetY;
  // The removed chip is held off its cell's centre (travelling), so that it does not fall
  // by itself before it is taken away.
  bool removedTravels;
};

class GravityWakes : public ::testing::TestWithParam<WakeCase> {};

TEST_P(GravityWakes, WhenTheChipThatHeldItBackLeaves) {
  const WakeCase& c = GetParam();
  Board b;
  b.Build(c.rows);
  b.Step(); // shadows are computed before the first frame
  b.PlaceAtRest();
  Chip* removed = b.ChipAt(c.removedX, c.removedY);
  Chip* resting = b.ChipAt(c.restingX, c.restingY);
  ASSERT_NE(removed, nullptr) << c.what;
  ASSERT_NE(resting, nullptr) << c.what;
  if (c.removedTravels)
    removed->Object().SetPosition(b.Position(c.removedX, c.removedY) + engine::Vec3{0.0f, 0.5f, 0.0f});
  b.Step(2);
  ASSERT_EQ(b.ChipAt(c.restingX, c.restingY), resting) << c.what;
  ASSERT_FALSE(b.At(c.restingX, c.restingY)->slotGravity->Awake()) << c.what << ": nothing to do, so asleep";

  removed->HideChip();
  b.Step();
  EXPECT_EQ(b.ChipAt(c.targetX, c.targetY), resting) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Table, GravityWakes,
    ::testing::Values(
        WakeCase{"the chip below leaves: fall", {"o", "o"}, 0, 1, 0, 0, 0, 0, false},
        WakeCase{"the chip in the target below-right leaves: slide", {"oB", "oo"}, 0, 1, 1, 0, 1, 0, false},
        WakeCase{"the chip in the target below-left leaves: slide", {"Bo", "oo"}, 1, 1, 0, 0, 0, 0, false},
        WakeCase{"the chip above the target leaves: slide", {"_B", "oo", "o_"}, 0, 1, 1, 1, 1, 0, true},
        WakeCase{"in shadow, the chip on top of the stack leaves: slide",
                 {"BB", "o_", "oB", "o_"},
                 0,
                 1,
                 0,
                 2,
                 1,
                 0,
                 false}));

} // namespace
