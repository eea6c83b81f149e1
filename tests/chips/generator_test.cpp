/*
 * Checks when and where a column's generator puts in new chips: at once on a fresh board, then no
 * sooner than its delay, and only while its cell is free and the session allows gravity. Each test
 * builds a one-column board with generators on, steps it frame by frame and reads the cells, the
 * chip count or the generator's lastTime.
 */
#include "tests/chips/board_fixture.hpp"

#include "game/board/block.hpp"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace chipstest;

// The cell must exist, as it is dereferenced unchecked; the result is null once the generator has
// removed itself.
SlotGenerator* GeneratorAt(Board& b, int x, int y) {
  return b.At(x, y)->Object().GetComponent<SlotGenerator>();
}

TEST(Generator, FirstSpawnIsNotDelayedAndStartsAboveTheCell) {
  Board b;
  b.Build({"_"}, true);
  b.Step();
  Chip* c = b.ChipAt(0, 0);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->chipType, ChipType::SimpleChip);
  EXPECT_EQ(b.session->gravity(), 1);
  // Created 0.2 above the cell, then moved one frame towards it.
  EXPECT_GT(c->Object().Position().y, b.Position(0, 0).y + 0.15f);
  EXPECT_LE(c->Object().Position().y, b.Position(0, 0).y + 0.2f);
  b.Settle();
  EXPECT_TRUE(Chip::Coincide(c->Object().Position(), b.Position(0, 0)));
}

TEST(Generator, WaitsItsDelayAfterTheLastSpawn) {
  Board b;
  b.Build({"o", "o"}, true);
  b.Settle();
  SlotGenerator* g = GeneratorAt(b, 0, 1);
  ASSERT_NE(g, nullptr);
  const double now = b.rt.time.time;
  // With a delay of 0.15 s this leaves 0.05 s, or three frames, to wait.
  g->lastTime = static_cast<float>(now - 0.10); // spawned 0.1 s ago
  b.At(0, 1)->CrushChip();
  ActivityCounters::Current().Reset(); // the crushed chip's routine is not what is tested here
  int frames = 0;
  while (!b.ChipAt(0, 1) && frames < 60) {
    b.Step();
    ++frames;
  }
  ASSERT_NE(b.ChipAt(0, 1), nullptr);
  EXPECT_GE(b.rt.time.time + 1e-6, now + 0.05) << "not before the delay has passed";
  // The half frame of slack lets clock rounding push the spawn from the third frame to the fourth,
  // but no further.
  EXPECT_LT(b.rt.time.time, now + 0.05 + 1.5 / 60.0) << "in the first frame after it";
  EXPECT_NEAR(g->lastTime, b.rt.time.time, 1e-5);
}

TEST(Generator, AColumnGetsAtMostOneChipPerDelay) {
  Board b;
  b.Build({"_", "_", "_", "_", "_", "_"}, true);
  std::vector<double> spawns;
  int chips = 0;
  for (int i = 0; i < 120; ++i) {
    b.Step();
    const int now = b.ChipCount();
    if (now != chips)
      spawns.push_back(b.rt.time.time);
    chips = now;
  }
  EXPECT_EQ(chips, 6);
  for (size_t i = 1; i < spawns.size(); ++i)
    EXPECT_GE(spawns[i] - spawns[i - 1] + 1e-6, 0.15) << i;
  b.Settle();
  EXPECT_EQ(b.ChipCount(), 6);
}

TEST(Generator, BlockedTopCellSpawnsOnlyOnceTheBlockerIsGone) {
  Board b;
  b.Build({"B", "_"}, true);
  // Half a second is more than three delays, so only the blocker can be holding the spawn back.
  b.Step(30);
  EXPECT_EQ(b.ChipCount(), 0);
  b.field->BlockCrush(0, 1, false);
  b.Step(); // the blocker goes at the end of this frame
  b.Settle();
  EXPECT_EQ(b.ChipCount(), 2);
}

TEST(Generator, BelowTheTopRowItRemovesItselfUnlessAuto) {
  Board b;
  b.Build({"_", "_", "_"}, true);
  ASSERT_NE(GeneratorAt(b, 0, 0), nullptr);
  b.Step();
  EXPECT_EQ(GeneratorAt(b, 0, 0), nullptr);
  EXPECT_EQ(GeneratorAt(b, 0, 1), nullptr);
  EXPECT_NE(GeneratorAt(b, 0, 2), nullptr);
  EXPECT_EQ(b.ChipCount(), 1) << "only the top row spawned";
  // The two chips still to come need at least nine frames each.
  b.Step(60);
  b.Settle();
  EXPECT_EQ(b.ChipCount(), 3) << "the lower cells filled by falling chips";

  Board a;
  a.profile->chipCount = 6;
  a.Build({"o", "_"}, true);
  // A generator whose cell holds a chip stays, inert.
  ASSERT_NE(GeneratorAt(a, 0, 0), nullptr);
  // Set before the first frame, in which this generator would otherwise remove itself.
  GeneratorAt(a, 0, 0)->auto_ = true;
  // With the top generator off and the top chip hidden, a chip in row 0 can only come from the
  // auto generator.
  GeneratorAt(a, 0, 1)->SetEnabled(false);
  a.ChipAt(0, 1)->HideChip();
  a.Step();
  EXPECT_NE(a.ChipAt(0, 0), nullptr) << "auto spawns in row 0";
  EXPECT_NE(GeneratorAt(a, 0, 0), nullptr);
}

TEST(Generator, StopsWhileTheSessionForbidsGravityAndSpawnsOncePerPause) {
  Board b;
  b.Build({"_"}, true);
  ActivityHold swapping = b.Hold(Activity::Animate);
  b.Step(20);
  EXPECT_EQ(b.ChipCount(), 0);
  swapping.Release();
  b.Step();
  EXPECT_EQ(b.ChipCount(), 1);
  // Paused: game time stands still, so no second chip, however long the pause.
  b.rt.time.timeScale = 0.0f;
  b.ChipAt(0, 0)->HideChip();
  b.Step(60);
  EXPECT_EQ(b.ChipCount(), 0);
  b.rt.time.timeScale = 1.0f;
  // 12 frames are 0.2 s: enough for one delay, too short for two.
  b.Step(12);
  EXPECT_EQ(b.ChipCount(), 1);
}

TEST(Generator, NewChipsTakeColoursBelowTheLevelsChipCount) {
  Board b(5);
  b.profile->chipCount = 3;
  b.Build({"_", "_", "_", "_", "_", "_", "_", "_"}, true);
  std::set<int> seen;
  for (int round = 0; round < 6; ++round) {
    b.Settle();
    for (Chip* c : b.rt.scene.FindObjectsOfType<Chip>())
      seen.insert(c->id);
    for (int y = 0; y < 8; ++y)
      b.ChipAt(0, y)->HideChip();
  }
  // Equality works both ways: an id of 3 or more fails, and so does a colour that never came up
  // among the 48 chips.
  EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
}

} // namespace
