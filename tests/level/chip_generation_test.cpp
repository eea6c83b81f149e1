#include "engine/runtime.hpp"
#include "game/level/field.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using chipfall::Field;
using engine::LogCapture;
using engine::LogLevel;
using engine::Runtime;

namespace {

// A board with every cell present and every code given by codes(x, y).
template <class Codes> Field MakeField(int w, int h, int chipCount, Codes codes) {
  Field f(w, h);
  f.chipCount = chipCount;
  for (int x = 0; x < w; x++)
    for (int y = 0; y < h; y++) {
      f.slots(x, y) = true;
      f.chips(x, y) = codes(x, y);
    }
  return f;
}

bool EqualNeighbourAmongRandom(const Field& f, const Field& before) {
  for (int x = 0; x < f.width; x++)
    for (int y = 0; y < f.height; y++) {
      if (before.chips(x, y) != 0 || f.chips(x, y) < 0)
        continue;
      if (x + 1 < f.width && before.chips(x + 1, y) == 0 && f.chips(x + 1, y) == f.chips(x, y))
        return true;
      if (y + 1 < f.height && before.chips(x, y + 1) == 0 && f.chips(x, y + 1) == f.chips(x, y))
        return true;
    }
  return false;
}

constexpr int kSeeds = 300;

} // namespace

TEST(FirstChipGeneration, SixColoursGiveNoEqualOrthogonalNeighbours) {
  for (int seed = 1; seed <= kSeeds; seed++) {
    Runtime rt(static_cast<uint64_t>(seed));
    LogCapture log(rt.log);
    const Field before = MakeField(9, 9, 6, [](int, int) { return 0; });
    Field f = before;
    f.FirstChipGeneration(rt);
    ASSERT_FALSE(EqualNeighbourAmongRandom(f, before)) << "seed " << seed;
    std::set<int> used;
    for (int x = 0; x < 9; x++)
      for (int y = 0; y < 9; y++) {
        ASSERT_GE(f.chips(x, y), 0);
        ASSERT_LE(f.chips(x, y), 5);
        used.insert(f.chips(x, y));
      }
    EXPECT_GE(used.size(), 4u) << "seed " << seed;
    EXPECT_EQ(log.Count(LogLevel::Warning), 0) << "seed " << seed;
  }
}

TEST(FirstChipGeneration, RandomCellsAvoidNeighbouringGroupsAndHoles) {
  // Random cells among authored groups, holes and blockers: never equal to a random or
  // authored orthogonal neighbour.
  for (int seed = 1; seed <= kSeeds; seed++) {
    Runtime rt(static_cast<uint64_t>(seed));
    Field f = MakeField(7, 7, 5, [](int x, int y) { return (x * 3 + y * 5) % 7 == 0 ? 1 + (x + y) % 5 : 0; });
    f.slots(3, 3) = false;
    f.blocks(2, 5) = 2;
    const Field before = f;
    f.FirstChipGeneration(rt);
    for (int x = 0; x < 7; x++)
      for (int y = 0; y < 7; y++) {
        if (before.chips(x, y) != 0 || f.chips(x, y) < 0)
          continue;
        const int n[4][2] = {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}};
        for (const auto& c : n)
          if (f.GetSlot(c[0], c[1]) && f.chips(c[0], c[1]) >= 0) {
            ASSERT_NE(f.chips(c[0], c[1]), f.chips(x, y)) << "seed " << seed << " cell " << x << "," << y;
          }
      }
  }
}

TEST(FirstChipGeneration, GroupsKeepOneColourThatIsNeverTheirOwnNumber) {
  std::set<int> idsOfGroupThree;
  for (int seed = 1; seed <= kSeeds; seed++) {
    Runtime rt(static_cast<uint64_t>(seed));
    // Columns 0..5 hold groups 1..6 on every other row; the rest is random.
    Field f = MakeField(6, 6, 6, [](int x, int y) { return y % 2 == 0 ? x + 1 : 0; });
    f.FirstChipGeneration(rt);
    std::set<int> groupColours;
    for (int x = 0; x < 6; x++) {
      const int colour = f.chips(x, 0);
      for (int y = 0; y < 6; y += 2)
        ASSERT_EQ(f.chips(x, y), colour) << "group " << x + 1 << " seed " << seed;
      ASSERT_NE(colour, x) << "group " << x + 1 << " kept its own number, seed " << seed;
      groupColours.insert(colour);
    }
    EXPECT_EQ(groupColours.size(), 6u) << "groups share a colour, seed " << seed;
    idsOfGroupThree.insert(f.chips(2, 0));
  }
  // The colour of a group changes from one play to the next.
  EXPECT_EQ(idsOfGroupThree, (std::set<int>{0, 1, 3, 4, 5}));
}

TEST(FirstChipGeneration, FewerColoursUseTheGeneratorsColourIds) {
  // With chipCount n the random chips use ids 0..n-1, the ids the generators create,
  // so a level never shows more than n colours.
  for (int n = 1; n <= 6; n++) {
    std::set<int> seen;
    for (int seed = 1; seed <= 100; seed++) {
      Runtime rt(static_cast<uint64_t>(seed));
      LogCapture log(rt.log);
      // A checkerboard of random cells and holes, so even one colour has a free value.
      Field f = MakeField(8, 8, n, [](int, int) { return 0; });
      if (n == 1)
        for (int x = 0; x < 8; x++)
          for (int y = 0; y < 8; y++)
            f.slots(x, y) = (x + y) % 2 == 0;
      f.FirstChipGeneration(rt);
      for (int x = 0; x < 8; x++)
        for (int y = 0; y < 8; y++) {
          if (f.chips(x, y) < 0)
            continue;
          ASSERT_LT(f.chips(x, y), n) << "chipCount " << n << " seed " << seed;
          seen.insert(f.chips(x, y));
        }
      ASSERT_EQ(log.Count(LogLevel::Warning), 0) << "chipCount " << n << " seed " << seed;
    }
    EXPECT_EQ(static_cast<int>(seen.size()), n) << "chipCount " << n;
  }
}

TEST(FirstChipGeneration, GroupsBeyondTheColourCountNeverTakeARandomColour) {
  for (int seed = 1; seed <= kSeeds; seed++) {
    Runtime rt(static_cast<uint64_t>(seed));
    // chipCount 3; groups 4 and 5 stand apart from the random colours 0..2.
    Field f = MakeField(5, 1, 3, [](int x, int) { return x == 0 ? 4 : x == 4 ? 5 : 0; });
    f.FirstChipGeneration(rt);
    EXPECT_GE(f.chips(0, 0), 3) << seed;
    EXPECT_GE(f.chips(4, 0), 3) << seed;
    EXPECT_NE(f.chips(0, 0), f.chips(4, 0)) << seed;
    EXPECT_NE(f.chips(0, 0), 3) << "group 4 kept its own number, seed " << seed;
    for (int x = 1; x < 4; x++)
      EXPECT_LT(f.chips(x, 0), 3) << seed;
  }
}

TEST(FirstChipGeneration, ClosedCellsAndNegativeCodesEndWithoutAChip) {
  for (int seed = 1; seed <= 50; seed++) {
    Runtime rt(static_cast<uint64_t>(seed));
    Field f = MakeField(4, 4, 6, [](int, int) { return 0; });
    f.slots(0, 0) = false;
    f.chips(0, 0) = 3; // no cell: -1 whatever the code
    f.blocks(1, 1) = 1;
    f.chips(1, 1) = 0; // a blocker: -1
    f.blocks(2, 2) = 4;
    f.chips(2, 2) = 5;
    f.chips(3, 3) = -1; // authored empty: stays
    f.chips(3, 0) = -2; // any negative code stays as it is
    f.FirstChipGeneration(rt);
    EXPECT_EQ(f.chips(0, 0), -1);
    EXPECT_EQ(f.chips(1, 1), -1);
    EXPECT_EQ(f.chips(2, 2), -1);
    EXPECT_EQ(f.chips(3, 3), -1);
    EXPECT_EQ(f.chips(3, 0), -2);
    EXPECT_GE(f.chips(0, 1), 0);
  }
}

TEST(NewRandomChip, LeavesAnEmptyCellAlone) {
  Runtime rt(3);
  Field f = MakeField(2, 2, 6, [](int, int) { return 0; });
  f.chips(1, 1) = -1;
  f.NewRandomChip(rt, 1, 1, true);
  f.NewRandomChip(rt, 1, 1, false);
  EXPECT_EQ(f.chips(1, 1), -1);
  // Outside the board nothing happens either.
  f.NewRandomChip(rt, 5, 5, true);
  f.NewRandomChip(rt, 0, 0, false);
  EXPECT_GE(f.chips(0, 0), 1);
  EXPECT_LE(f.chips(0, 0), 6);
}

TEST(NewRandomChip, DrawsOneToChipCountAndDiffersFromNeighbours) {
  for (int seed = 1; seed <= kSeeds; seed++) {
    Runtime rt(static_cast<uint64_t>(seed));
    // chipCount 3 with neighbours 1 and 2 around: only 3 fits.
    Field f = MakeField(3, 3, 3, [](int x, int y) {
      return x == 1 && y == 1 ? 0 : (x + y) % 2 == 1 ? 1 : 2;
    });
    f.chips(1, 2) = 2;
    f.NewRandomChip(rt, 1, 1, true);
    ASSERT_EQ(f.chips(1, 1), 3) << seed;
    f.NewRandomChip(rt, 1, 1, false);
    ASSERT_GE(f.chips(1, 1), 1);
    ASSERT_LE(f.chips(1, 1), 3);
  }
}

TEST(NewRandomChip, ACellWithNoFreeColourKeepsItsDrawAndWarns) {
  // chipCount 2; cell (1, 0) sits between groups 1 and 2, so no value can differ.
  Runtime rt(11);
  LogCapture log(rt.log);
  Field f = MakeField(3, 2, 2, [](int x, int y) { return y == 1 ? -1 : x == 0 ? 1 : x == 2 ? 2 : 0; });
  f.FirstChipGeneration(rt); // must come back
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "(1, 0)")) << "no warning naming the cell";
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  // The cell still gets a colour, one of the two the level uses.
  EXPECT_GE(f.chips(1, 0), 0);
  EXPECT_LT(f.chips(1, 0), 2);
}

TEST(NewRandomChip, TwoColoursCanRunOutDependingOnTheDrawOrder) {
  // Codes 0 0 1 in one row. (0, 0) is drawn first and may take either group; when it
  // takes 2, (1, 0) sits between 2 and 1 with no free value. The fallback must fire on
  // some seeds, never hang, and always name the cell.
  int warned = 0;
  for (int seed = 1; seed <= 200; seed++) {
    Runtime rt(static_cast<uint64_t>(seed));
    LogCapture log(rt.log);
    Field f = MakeField(3, 1, 2, [](int x, int) { return x == 2 ? 1 : 0; });
    f.FirstChipGeneration(rt);
    if (log.Count(LogLevel::Warning) > 0) {
      warned++;
      EXPECT_TRUE(log.Contains(LogLevel::Warning, "(1, 0)")) << seed;
    }
    for (int x = 0; x < 3; x++) {
      EXPECT_GE(f.chips(x, 0), 0);
      EXPECT_LT(f.chips(x, 0), 2);
    }
  }
  EXPECT_GT(warned, 20);
  EXPECT_LT(warned, 180);
}

TEST(FirstChipGeneration, OneColourWithTwoNeighbouringRandomCellsWarnsInsteadOfHanging) {
  Runtime rt(5);
  LogCapture log(rt.log);
  Field f = MakeField(2, 1, 1, [](int, int) { return 0; });
  f.FirstChipGeneration(rt);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "(1, 0)"));
  EXPECT_EQ(f.chips(0, 0), 0);
  EXPECT_EQ(f.chips(1, 0), 0);
}

TEST(FirstChipGeneration, CodesAboveSixStartEmptyWithAWarning) {
  Runtime rt(2);
  LogCapture log(rt.log);
  Field f = MakeField(2, 1, 6, [](int x, int) { return x == 0 ? 7 : 0; });
  f.FirstChipGeneration(rt);
  EXPECT_EQ(f.chips(0, 0), -1);
  EXPECT_GE(f.chips(1, 0), 0);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "(0, 0)"));
}

TEST(FirstChipGeneration, TheSameSeedGivesTheSameLayout) {
  auto layout = [](uint64_t seed) {
    Runtime rt(seed);
    Field f = MakeField(9, 9, 5, [](int x, int y) { return x == y ? 2 : 0; });
    f.FirstChipGeneration(rt);
    std::vector<int> v;
    for (int x = 0; x < 9; x++)
      for (int y = 0; y < 9; y++)
        v.push_back(f.chips(x, y));
    return v;
  };
  EXPECT_EQ(layout(42), layout(42));
  EXPECT_NE(layout(42), layout(43));
}
