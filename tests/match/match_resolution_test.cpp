#include "match_fixture.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace matchtest {
namespace {

// The points of one chip of a match of count chips, as the score rule has them.
int32_t PointsPerChip(int count) {
  // The worth doubles with each extra chip and is shared among the chips: for count 6 it is 2^3 /
  // 6 = 1.333.
  const float v = std::pow(2.0f, static_cast<float>(count - 3)) / static_cast<float>(count);
  // Rounding happens per chip, before the match total is formed. Six chips give 13.33, rounded to
  // 13, so the match pays 78 and not 80.
  return static_cast<int32_t>(std::lround(10.0f * v));
}

TEST(MatchResolution, PointsPerChipFollowTheTable) {
  // count:                         3  4  5   6   7   8   9    10   11   12
  const int32_t perChip[] = {3, 5, 8, 13, 23, 40, 71, 128, 233, 427};
  // Each total is the rounded value times the count, as in 23 * 7 = 161, so totals can lie on
  // either side of the unrounded 160.
  const int32_t perMatch[] = {9, 20, 40, 78, 161, 320, 639, 1280, 2563, 5124};
  for (int count = 3; count <= 12; ++count) {
    SCOPED_TRACE(count);
    EXPECT_EQ(PointsPerChip(count), perChip[count - 3]);
    EXPECT_EQ(PointsPerChip(count) * count, perMatch[count - 3]);
  }
}

// A straight line of n chips across a board 12 wide, resolved from its first record:
// the score, and the power-up it leaves.
TEST(MatchResolution, StraightLinesScoreAndLeaveTheirPowerUp) {
  const int32_t perMatch[] = {9, 20, 40, 78, 161, 320, 639, 1280, 2563, 5124};
  for (int n = 3; n <= 12; ++n) {
    SCOPED_TRACE(n);
    MatchBoard b;
    std::string row(12, 'o');
    for (int x = 0; x < n; ++x)
      row[static_cast<size_t>(x)] = '1';
    b.BuildSettled({std::string(12, 'o'), row, std::string(12, 'o')});
    const int32_t colour = b.ChipAt(0, 1)->id;
    std::vector<engine::Ref<Chip>> line;
    for (int x = 0; x < n; ++x)
      line.push_back(b.ChipAt(x, 1));

    const std::optional<Solution> s = b.Best();
    ASSERT_TRUE(s.has_value());
    EXPECT_EQ(s->count, n);
    ScoreLog bubbles(b);
    const int events = b.session->eventCount;
    b.session->MatchSolution(*s);
    bubbles.Collect();

    EXPECT_EQ(b.session->eventCount, events + 1);
    EXPECT_EQ(b.session->score(), perMatch[n - 3]);
    ASSERT_EQ(bubbles.entries.size(), static_cast<size_t>(n));
    for (const auto& e : bubbles.entries)
      EXPECT_EQ(e.points, PointsPerChip(n));
    for (const auto& chip : line)
      EXPECT_TRUE(chip->destroing);
    // The chips beside the line are left alone.
    EXPECT_FALSE(b.ChipAt(0, 0)->destroing);
    EXPECT_FALSE(b.ChipAt(0, 2)->destroing);

    // The power-up goes to the chip that landed last; the analysed cell (x = 0) only
    // with a strictly later landing, otherwise the first of the latest going right.
    int expected = 1;
    for (int x = 2; x < n; ++x)
      if (line[static_cast<size_t>(x)]->movementID > line[static_cast<size_t>(expected)]->movementID)
        expected = x;
    if (line[0]->movementID > line[static_cast<size_t>(expected)]->movementID)
      expected = 0;
    Chip* power = nullptr;
    for (int x = 0; x < n; ++x)
      if (Chip* c = b.ChipAt(x, 1); c && !c->destroing) {
        EXPECT_EQ(power, nullptr) << "a second survivor at x = " << x;
        power = c;
        EXPECT_EQ(x, expected);
      }
    if (n == 3) {
      EXPECT_EQ(power, nullptr);
      continue;
    }
    ASSERT_NE(power, nullptr);
    EXPECT_EQ(power->chipType, n == 4 ? ChipType::SimpleBomb : ChipType::ColorBomb);
    EXPECT_EQ(power->id, colour);
  }
}

struct ShapeCase {
  const char* name;
  std::vector<std::string> rows;
  int count;
  int32_t score;
  ChipType powerUp; // None for no power-up
  int matched;      // chips destroyed
};

const std::vector<ShapeCase> kShapes = {
    {"line of 3", {"ooooo", "o111o", "ooooo"}, 3, 9, ChipType::None, 3},
    {"line of 4 up and down", {"o1o", "o1o", "o1o", "o1o", "ooo"}, 4, 20, ChipType::SimpleBomb, 4},
    {"L of 3 across and 3 up", {"o1ooo", "o1ooo", "o111o", "ooooo"}, 5, 40, ChipType::CrossBomb, 5},
    {"T of 5 across and 2 below",
     {"o11111o", "ooo1ooo", "ooo1ooo", "ooooooo"},
     7,
     161,
     ChipType::CrossBomb,
     7},
    {"plus of 3 and 3", {"oo1oo", "o111o", "oo1oo", "ooooo"}, 5, 40, ChipType::CrossBomb, 5},
};

TEST(MatchResolution, ShapesResolveAsOneMatchFromTheirCrossing) {
  for (const ShapeCase& c : kShapes) {
    SCOPED_TRACE(c.name);
    MatchBoard b;
    b.BuildSettled(c.rows);
    const std::optional<Solution> s = b.Best();
    ASSERT_TRUE(s.has_value());
    EXPECT_EQ(s->count, c.count);
    const int32_t colour = s->id;
    const int before = b.ChipCount();

    b.session->MatchSolution(*s);
    EXPECT_EQ(b.session->score(), c.score);
    int destroyed = 0;
    std::vector<Chip*> fresh;
    for (Chip* chip : b.rt.scene.FindObjectsOfType<Chip>()) {
      if (chip->destroing) {
        ++destroyed;
        EXPECT_EQ(chip->id, colour);
      } else if (chip->chipType != ChipType::SimpleChip) {
        fresh.push_back(chip);
      }
    }
    EXPECT_EQ(destroyed, c.matched);
    // Nothing else on the board was resolved: a second search finds nothing.
    EXPECT_TRUE(b.session->FindSolutions().empty());
    if (c.powerUp == ChipType::None) {
      EXPECT_TRUE(fresh.empty());
      EXPECT_EQ(b.ChipCount(), before);
      continue;
    }
    ASSERT_EQ(fresh.size(), 1u);
    EXPECT_EQ(fresh[0]->chipType, c.powerUp);
    EXPECT_EQ(fresh[0]->id, colour);
    // It stands in its cell at once, at the cell's position.
    ASSERT_TRUE(fresh[0]->parentSlot);
    const Slot* cell = fresh[0]->parentSlot->slot.Get();
    EXPECT_TRUE(Chip::Coincide(fresh[0]->Object().Position(), cell->Object().Position()));
  }
}

// Which cell of a line of four across (row 1, x = 0..3) takes the bomb, for given
// movement ids and analysed cell.
struct PlacementCase {
  const char* name;
  // The x of the analysed cell, which splits the line into a right run and a left run.
  int centre;
  int ids[4];
  int expected;
};

// The expected cells fit a walk through the right run, the left run and then the analysed cell,
// nearest first, where only a strictly greater id takes over. For centre 2 and ids {8, 1, 3, 6}, x
// = 3 leads with 6, x = 1 fails with 1 and x = 0 wins with 8.
const std::vector<PlacementCase> kPlacements = {
    {"the most recently moved chip", 0, {5, 9, 2, 7}, 1},
    {"all equal: the first chip met, not the analysed cell", 0, {0, 0, 0, 0}, 1},
    {"all equal, analysed in the middle: right run first", 1, {4, 4, 4, 4}, 2},
    {"analysed cell strictly latest", 0, {9, 5, 2, 7}, 0},
    {"analysed cell tied with a neighbour loses", 0, {7, 7, 2, 3}, 1},
    {"tie between right and left runs: right first", 1, {6, 1, 3, 6}, 3},
    {"left run latest", 2, {8, 1, 3, 6}, 0},
    {"nearest first within a run", 0, {1, 4, 4, 2}, 1},
};

TEST(MatchResolution, PowerUpGoesToTheMostRecentlyMovedChip) {
  for (const PlacementCase& c : kPlacements) {
    SCOPED_TRACE(c.name);
    MatchBoard b;
    b.BuildSettled({"oooooo", "1111oo", "oooooo"});
    for (int x = 0; x < 4; ++x)
      b.ChipAt(x, 1)->movementID = c.ids[x];
    const std::optional<Solution> s = b.Analyse(c.centre, 1);
    ASSERT_TRUE(s.has_value());
    ASSERT_EQ(s->count, 4);
    b.session->MatchSolution(*s);
    for (int x = 0; x < 4; ++x) {
      const Chip* chip = b.ChipAt(x, 1);
      ASSERT_NE(chip, nullptr);
      if (x == c.expected) {
        EXPECT_EQ(chip->chipType, ChipType::SimpleBomb) << "x = " << x;
        EXPECT_FALSE(chip->destroing);
      } else {
        EXPECT_TRUE(chip->destroing) << "x = " << x;
      }
    }
  }
}

TEST(MatchResolution, UpRunBeforeDownRunOnATie) {
  MatchBoard b;
  b.BuildSettled({"o1o", "o1o", "o1o", "o1o", "ooo"});
  // Column 1, y = 1..4; analysed at y = 2.
  for (int y = 1; y <= 4; ++y)
    b.ChipAt(1, y)->movementID = 3;
  b.session->MatchSolution(*b.Analyse(1, 2));
  EXPECT_EQ(b.ChipAt(1, 3)->chipType, ChipType::SimpleBomb);
  EXPECT_FALSE(b.ChipAt(1, 3)->destroing);
}

TEST(MatchResolution, AStaleRecordOnlyCountsTheEvent) {
  MatchBoard b;
  b.BuildSettled({"ooooo", "o111o", "ooooo"});
  const std::optional<Solution> s = b.Analyse(1, 1);
  ASSERT_TRUE(s.has_value());
  b.ChipAt(1, 1)->DestroyChip();
  const int events = b.session->eventCount;
  b.session->MatchSolution(*s);
  EXPECT_EQ(b.session->eventCount, events + 1);
  EXPECT_EQ(b.session->score(), 0);
  EXPECT_FALSE(b.ChipAt(2, 1)->destroing);
  EXPECT_FALSE(b.ChipAt(3, 1)->destroing);
}

TEST(MatchResolution, ARecordForAnEmptyOrMissingCellOnlyCountsTheEvent) {
  MatchBoard b;
  b.BuildSettled({"_o", "o "});
  for (auto [x, y] : {std::pair{0, 1}, std::pair{1, 0}, std::pair{-1, 5}, std::pair{40, 0}}) {
    Solution s;
    s.x = x;
    s.y = y;
    s.count = 4;
    s.h = true;
    const int events = b.session->eventCount;
    b.session->MatchSolution(s);
    EXPECT_EQ(b.session->eventCount, events + 1);
  }
  EXPECT_EQ(b.session->score(), 0);
  EXPECT_EQ(b.ChipCount(), 2);
}

TEST(MatchResolution, ABlockerIsHitOncePerMatch) {
  MatchBoard b;
  // An L whose two arms both touch the blocker at (2, 1).
  b.Picture({"o1ooo", "o1Boo", "o111o", "ooooo"});
  // Level 2 replaces the level 1 set by the picture, which lets one hit (2 to 1) be told from two.
  // Board row 2 is profile row 4 - 1 - 2 = 1. The blocker touches the upright arm at (1, 2) and
  // the flat arm at (2, 1).
  b.profile->SetBlock(2, b.Row(2), 2);
  b.Build();
  b.Settle();
  const Block* block = b.field->GetBlock(2, 2);
  ASSERT_NE(block, nullptr);
  ASSERT_EQ(block->level, 2);
  const std::optional<Solution> s = b.Best();
  ASSERT_TRUE(s.has_value());
  ASSERT_TRUE(s->h && s->v);
  b.session->MatchSolution(*s);
  EXPECT_EQ(block->level, 1);
}

TEST(MatchResolution, JellyUnderTheMatchLosesALayer) {
  MatchBoard b;
  b.Picture({"ooooo", "o111o", "ooooo"});
  b.profile->SetJelly(1, b.Row(1), 2); // under the line
  b.profile->SetJelly(3, b.Row(1), 1); // under the line
  b.profile->SetJelly(4, b.Row(1), 1); // beside it
  b.profile->SetJelly(2, b.Row(2), 1); // above it
  b.Build();
  b.Settle();
  b.session->MatchSolution(*b.Best());
  EXPECT_EQ(b.field->GetJelly(1, 1)->level, 1);
  EXPECT_EQ(b.field->GetJelly(4, 1)->level, 1);
  EXPECT_EQ(b.field->GetJelly(2, 2)->level, 1);
  const Jelly* last = b.field->GetJelly(3, 1);
  // Before the next step the used-up jelly may be gone from the field, at level 0 or waiting for
  // destruction; the null test comes first because the others dereference it.
  EXPECT_TRUE(last == nullptr || last->level == 0 || last->Object().IsDestroyRequested());
  // One step lets a requested destruction take effect, after which the object can no longer be
  // found by name.
  b.Step();
  EXPECT_EQ(b.rt.scene.Find("Jelly_3x1"), nullptr);
  EXPECT_NE(b.rt.scene.Find("Jelly_4x1"), nullptr);
}

TEST(MatchResolution, TheJellyHitIsTheOneTheCellHolds) {
  MatchBoard b;
  b.Picture({"ooooo", "o111o", "ooooo"});
  b.profile->SetJelly(1, b.Row(1), 2); // under the line
  // Both jellies have two layers, so a single hit on either leaves it in place and its level
  // readable through the saved pointer.
  b.profile->SetJelly(4, b.Row(1), 2); // beside it
  b.Build();
  b.Settle();
  Jelly* under = b.field->GetJelly(1, 1);
  Jelly* beside = b.field->GetJelly(4, 1);
  ASSERT_NE(under, nullptr);
  ASSERT_NE(beside, nullptr);
  // Swapped names: a lookup by name would hit the jelly beside the line.
  under->Object().SetName("Jelly_4x1");
  beside->Object().SetName("Jelly_1x1");
  b.session->MatchSolution(*b.Best());
  EXPECT_EQ(under->level, 1);
  EXPECT_EQ(beside->level, 2);
}

TEST(MatchResolution, ABombOfTheColourInTheLineIsSetOff) {
  MatchBoard b;
  b.Picture({"ooooo", "o111o", "ooooo"});
  b.profile->SetPowerup(2, b.Row(1), 2); // a bomb in the middle of the line
  b.Build();
  b.Settle();
  Chip* bomb = b.ChipAt(2, 1);
  ASSERT_EQ(bomb->chipType, ChipType::SimpleBomb);
  // Born at the build; the match is a later event.
  b.session->MatchSolution(*b.Best());
  EXPECT_TRUE(bomb->destroing);
}

} // namespace
} // namespace matchtest
