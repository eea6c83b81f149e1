/*
 * Pins down the level profile, a 12 by 12 set of cell arrays plus scalars, the board-sized field,
 * and the copy from one to the other. Profile row 0 is the top of the board while field row 0 is
 * the bottom, so a cell in profile row y lands in board row height - 1 - y. The copy tests
 * therefore write through the profile's setters, run the copy functions and read the field's
 * arrays at flipped positions. Other tests settle which kinds of profile copy share their cells
 * and how each type treats coordinates out of range.
 */
#include "game/level/field.hpp"
#include "game/level/level_profile.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

using chipfall::CopyProfile;
using chipfall::CopySlots;
using chipfall::CopyWallsH;
using chipfall::CopyWallsV;
using chipfall::Field;
using chipfall::FieldTarget;
using chipfall::LevelProfile;

namespace {

// The Field constructor takes only the size and leaves chipCount at 0, so the count is carried
// over by hand before the cells are copied.
Field FieldFor(const LevelProfile& p) {
  Field f(p.width, p.height);
  f.chipCount = p.chipCount;
  CopyProfile(p, f);
  return f;
}

} // namespace

TEST(LevelProfile, ConstructorDescribesANineByNineScoreLevel) {
  const LevelProfile p;
  EXPECT_EQ(p.levelID, 0);
  EXPECT_EQ(p.level, 0);
  EXPECT_EQ(p.width, 9);
  EXPECT_EQ(p.height, 9);
  EXPECT_EQ(p.chipCount, 6);
  EXPECT_EQ(p.moveCount, 30);
  EXPECT_EQ(p.firstStarScore, 100);
  EXPECT_EQ(p.secondStarScore, 200);
  EXPECT_EQ(p.thirdStarScore, 300);
  EXPECT_EQ(p.target, FieldTarget::Score);
  EXPECT_EQ(p.duraction, 100);
  // Runs over the whole backing array, not just the 9 by 9 part in use, so entries that a larger
  // level would reach have the same defaults.
  for (int i = 0; i < LevelProfile::cellCount; i++) {
    EXPECT_TRUE((*p.slot)[i]) << i;
    EXPECT_EQ((*p.chip)[i], 0) << i;
    EXPECT_EQ((*p.jelly)[i], 0) << i;
    EXPECT_EQ((*p.block)[i], 0) << i;
    EXPECT_EQ((*p.powerup)[i], 0) << i;
    EXPECT_FALSE((*p.wallV)[i]) << i;
    EXPECT_FALSE((*p.wallH)[i]) << i;
  }
  EXPECT_EQ(LevelProfile::maxSize, 12);
  // The numeric values are pinned too, so reordering the enumerators fails here.
  EXPECT_EQ(static_cast<int>(chipfall::Powerup::SimpleBomb), 0);
  EXPECT_EQ(static_cast<int>(chipfall::Powerup::CrossBomb), 1);
  EXPECT_EQ(static_cast<int>(chipfall::Powerup::ColorBomb), 2);
  EXPECT_EQ(static_cast<int>(FieldTarget::Timer), 1);
  EXPECT_EQ(static_cast<int>(FieldTarget::Jelly), 2);
}

TEST(LevelProfile, AccessorsUseRowsOfTwelveAndCheckOnlyTheFlatIndex) {
  LevelProfile p;
  // 1 * 12 + 2 = 14: the stride is maxSize, whatever the level's own width, which is 9 here.
  EXPECT_EQ(LevelProfile::Index(2, 1), 14);
  p.SetChip(2, 1, 5);
  EXPECT_EQ((*p.chip)[14], 5);
  // Only the flat index is checked: (12, 0) is the same entry as (0, 1).
  p.SetJelly(0, 1, 3);
  EXPECT_EQ(p.GetJelly(12, 0), 3);
  // 11 * 12 + 11 = 143 is the last entry; (0, 12) and (12, 11) below both give 144, the first one
  // past it.
  EXPECT_NO_THROW(p.GetWallH(11, 11));
  EXPECT_THROW(p.GetChip(0, 12), std::out_of_range);
  EXPECT_THROW(p.GetSlot(-1, 0), std::out_of_range);
  EXPECT_THROW(p.SetBlock(12, 11, 1), std::out_of_range);
  EXPECT_THROW(p.SetPowerup(0, -1, 1), std::out_of_range);
  // A negative x can be made up for by y, as (-1, 1) is index 11. Here 12 - 20 = -8 is still below
  // zero, so it throws.
  EXPECT_THROW(p.GetWallV(-20, 1), std::out_of_range);
}

// Reads the arrays directly after the setters, because a setter and getter that both used the same
// wrong array would still agree with each other.
TEST(LevelProfile, EachAccessorPairReachesItsOwnArray) {
  LevelProfile p;
  p.SetSlot(3, 4, false);
  p.SetChip(3, 4, 2);
  p.SetJelly(3, 4, 1);
  p.SetBlock(3, 4, 3);
  p.SetPowerup(3, 4, 2);
  p.SetWallV(3, 4, true);
  p.SetWallH(3, 4, true);
  const int i = 4 * 12 + 3;
  EXPECT_FALSE((*p.slot)[i]);
  EXPECT_EQ((*p.chip)[i], 2);
  EXPECT_EQ((*p.jelly)[i], 1);
  EXPECT_EQ((*p.block)[i], 3);
  EXPECT_EQ((*p.powerup)[i], 2);
  EXPECT_TRUE((*p.wallV)[i]);
  EXPECT_TRUE((*p.wallH)[i]);
  EXPECT_FALSE(p.GetSlot(3, 4));
  EXPECT_EQ(p.GetBlock(3, 4), 3);
}

// GetClone copies the scalars except levelID, which goes back to 0, while both profiles keep using
// the same cell arrays.
TEST(LevelProfile, CloneSharesCellsButNotScalars) {
  LevelProfile source;
  source.levelID = 77;
  source.level = 4;
  source.width = 7;
  source.height = 8;
  source.chipCount = 5;
  source.moveCount = 21;
  source.firstStarScore = 1000;
  source.secondStarScore = 2000;
  source.thirdStarScore = 3000;
  source.target = FieldTarget::Timer;
  source.duraction = 60;

  LevelProfile clone = source.GetClone();
  EXPECT_EQ(clone.levelID, 0);
  EXPECT_EQ(clone.level, 4);
  EXPECT_EQ(clone.width, 7);
  EXPECT_EQ(clone.height, 8);
  EXPECT_EQ(clone.chipCount, 5);
  EXPECT_EQ(clone.moveCount, 21);
  EXPECT_EQ(clone.firstStarScore, 1000);
  EXPECT_EQ(clone.secondStarScore, 2000);
  EXPECT_EQ(clone.thirdStarScore, 3000);
  EXPECT_EQ(clone.target, FieldTarget::Timer);
  EXPECT_EQ(clone.duraction, 60);

  // Cell edits are tried in both directions: written through the clone and seen in the source,
  // then the reverse with the jelly.
  clone.SetChip(1, 1, 4);
  clone.SetSlot(0, 0, false);
  clone.SetWallH(2, 2, true);
  EXPECT_EQ(source.GetChip(1, 1), 4);
  EXPECT_FALSE(source.GetSlot(0, 0));
  EXPECT_TRUE(source.GetWallH(2, 2));
  source.SetJelly(5, 5, 2);
  EXPECT_EQ(clone.GetJelly(5, 5), 2);

  clone.moveCount = 3;
  EXPECT_EQ(source.moveCount, 21);

  // A moved clone keeps sharing.
  LevelProfile moved = std::move(clone);
  moved.SetBlock(6, 6, 1);
  EXPECT_EQ(source.GetBlock(6, 6), 1);
}

// Copy construction and assignment both duplicate the cells, unlike GetClone, so an edit to either
// result must leave the source as it was.
TEST(LevelProfile, PlainCopyOwnsItsCells) {
  LevelProfile source;
  source.SetChip(1, 1, 2);
  LevelProfile copy = source;
  EXPECT_EQ(copy.GetChip(1, 1), 2);
  copy.SetChip(1, 1, 6);
  EXPECT_EQ(source.GetChip(1, 1), 2);
  LevelProfile assigned;
  assigned = source;
  assigned.SetSlot(0, 0, false);
  EXPECT_TRUE(source.GetSlot(0, 0));
}

// Height 9 turns profile row 1 into board row 9 - 1 - 1 = 7. Each layer gets a different value, so
// a copy that mixed up two layers would show.
TEST(LevelProfile, ProfileEntryTwoOneIsBoardCellTwoSevenOnHeightNine) {
  LevelProfile p;
  p.SetChip(2, 1, 4);
  p.SetJelly(2, 1, 2);
  p.SetBlock(2, 1, 1);
  p.SetPowerup(2, 1, 3);
  const Field f = FieldFor(p);
  for (int x = 0; x < 9; x++)
    for (int y = 0; y < 9; y++) {
      // Every other cell has to stay 0, which also catches a value written twice or to the
      // unflipped row.
      const bool hit = x == 2 && y == 7;
      EXPECT_EQ(f.chips(x, y), hit ? 4 : 0) << x << "," << y;
      EXPECT_EQ(f.jellies(x, y), hit ? 2 : 0) << x << "," << y;
      EXPECT_EQ(f.blocks(x, y), hit ? 1 : 0) << x << "," << y;
      EXPECT_EQ(f.powerUps(x, y), hit ? 3 : 0) << x << "," << y;
    }
}

// A new field's slots are all false, so the true row at y = 8 can only come from profile row 0.
TEST(LevelProfile, OnlyProfileRowZeroGivesOnlyTheTopBoardRow) {
  LevelProfile p;
  for (int x = 0; x < 12; x++)
    for (int y = 1; y < 12; y++)
      p.SetSlot(x, y, false);
  Field f(p.width, p.height);
  CopySlots(p, f);
  for (int x = 0; x < 9; x++)
    for (int y = 0; y < 9; y++)
      EXPECT_EQ(f.slots(x, y), y == 8) << x << "," << y;
}

// Two profiles that differ only outside a 5 by 4 level must give equal fields.
TEST(LevelProfile, EntriesOutsideTheLevelSizeHaveNoEffect) {
  LevelProfile plain;
  plain.width = 5;
  plain.height = 4;
  plain.SetChip(1, 2, 3);
  plain.SetWallV(0, 0, true);
  plain.SetWallH(4, 2, true);

  // A plain copy owns its cells, so the noise written below does not reach plain.
  LevelProfile noisy = plain;
  for (int x = 0; x < 12; x++)
    for (int y = 0; y < 12; y++) {
      if (x < 5 && y < 4)
        continue;
      noisy.SetSlot(x, y, false);
      noisy.SetChip(x, y, 6);
      noisy.SetJelly(x, y, 9);
      noisy.SetBlock(x, y, 9);
      noisy.SetPowerup(x, y, 3);
      noisy.SetWallV(x, y, true);
      noisy.SetWallH(x, y, true);
    }
  const Field a = FieldFor(plain);
  const Field b = FieldFor(noisy);
  for (int x = 0; x < 5; x++)
    for (int y = 0; y < 4; y++) {
      EXPECT_EQ(a.slots(x, y), b.slots(x, y));
      EXPECT_EQ(a.chips(x, y), b.chips(x, y));
      EXPECT_EQ(a.jellies(x, y), b.jellies(x, y));
      EXPECT_EQ(a.blocks(x, y), b.blocks(x, y));
      EXPECT_EQ(a.powerUps(x, y), b.powerUps(x, y));
      EXPECT_EQ(a.wallsH(x, y), b.wallsH(x, y)) << x << "," << y;
      EXPECT_EQ(a.wallsV(x, y), b.wallsV(x, y)) << x << "," << y;
    }
  // With height 4, profile row 2 becomes board row 4 - 1 - 2 = 1, and the wall in profile row 0
  // becomes board row 3. These checks show that the equal fields are not merely both empty.
  EXPECT_EQ(a.chips(1, 1), 3);
  EXPECT_TRUE(a.wallsV(0, 3));
  // Profile wallH (4, 2): between profile rows 2 and 3, board rows 1 and 0.
  EXPECT_TRUE(a.wallsH(4, 0));
}

// A profile wallH lies under its cell but a field wallsH lies above its cell, so the row becomes
// height - 2 - y. For the last profile row that is -1, which has no place in the field.
TEST(LevelProfile, WallsOnTheLastRowAndColumnHaveNoEffect) {
  LevelProfile p;
  p.width = 4;
  p.height = 3;
  for (int x = 0; x < 4; x++)
    p.SetWallH(x, 2, true); // under the bottom row: nothing there
  for (int y = 0; y < 3; y++)
    p.SetWallV(3, y, true); // right of the last column
  Field f(4, 3);
  CopyWallsH(p, f);
  CopyWallsV(p, f);
  for (int x = 0; x < 4; x++)
    for (int y = 0; y < 3; y++) {
      EXPECT_FALSE(f.wallsH(x, y)) << x << "," << y;
      EXPECT_FALSE(f.wallsV(x, y)) << x << "," << y;
    }

  // The same walls one row up and one column left do land, flipped.
  p.SetWallH(1, 0, true); // under profile row 0 = above board row 1
  // A wallV stays on the right of its cell, so its row flips like a chip's: 3 - 1 - 0 = 2.
  p.SetWallV(2, 0, true); // profile row 0 = board row 2
  CopyWallsH(p, f);
  CopyWallsV(p, f);
  EXPECT_TRUE(f.wallsH(1, 1));
  EXPECT_TRUE(f.wallsV(2, 2));
  // The rows on both sides of the expected one stay clear, which catches a flip that is off by
  // one.
  EXPECT_FALSE(f.wallsH(1, 2));
  EXPECT_FALSE(f.wallsH(1, 0));
}

// Slots start false here, while a new profile's slots start true; a field has no usable cells
// until slots are copied or set.
TEST(Field, ConstructorMakesEmptyArraysOfTheGivenSize) {
  const Field f(4, 7);
  EXPECT_EQ(f.width, 4);
  EXPECT_EQ(f.height, 7);
  EXPECT_EQ(f.chipCount, 0);
  EXPECT_EQ(f.chips.Width(), 4);
  EXPECT_EQ(f.chips.Height(), 7);
  for (int x = 0; x < 4; x++)
    for (int y = 0; y < 7; y++) {
      EXPECT_FALSE(f.slots(x, y));
      EXPECT_EQ(f.chips(x, y), 0);
      EXPECT_EQ(f.powerUps(x, y), 0);
      EXPECT_EQ(f.blocks(x, y), 0);
      EXPECT_EQ(f.jellies(x, y), 0);
      EXPECT_FALSE(f.wallsH(x, y));
      EXPECT_FALSE(f.wallsV(x, y));
    }
}

// GetSlot and GetChip accept coordinates beyond the board and answer as for a missing cell, so a
// caller may ask about a neighbour without checking the edge first.
TEST(Field, OutsideTheBoardSlotsAreFalseAndChipsZero) {
  Field f(3, 2);
  for (int x = 0; x < 3; x++)
    for (int y = 0; y < 2; y++) {
      f.slots(x, y) = true;
      f.chips(x, y) = 4;
    }
  // Covers one step past each edge, two diagonal corners and a far column. Width 3 and height 2
  // are themselves already outside.
  const int outside[][2] = {{-1, 0}, {0, -1}, {3, 0}, {0, 2}, {-1, -1}, {3, 2}, {100, 1}};
  for (const auto& o : outside) {
    EXPECT_FALSE(f.GetSlot(o[0], o[1])) << o[0] << "," << o[1];
    EXPECT_EQ(f.GetChip(o[0], o[1]), 0) << o[0] << "," << o[1];
  }
  EXPECT_TRUE(f.GetSlot(2, 1));
  EXPECT_EQ(f.GetChip(2, 1), 4);
  // A negative id inside the board comes back unchanged; 0 is the answer for outside, not a lower
  // limit.
  f.chips(0, 0) = -1;
  EXPECT_EQ(f.GetChip(0, 0), -1);
}
