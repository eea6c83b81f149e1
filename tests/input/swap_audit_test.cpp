#include "swap_board.hpp"

#include <gtest/gtest.h>

namespace inputtest {
namespace {

// The slide is linear in the frame time, with no easing, and the way back starts from
// the end of the way there: its first frame still shows t = 1.
TEST(SwapAudit, SlidesLinearlyThereAndBack) {
  SwapBoard b;
  b.Build(kOneSwapBoard);
  Chip* a = b.ChipAt(0, 3);
  Chip* n = b.ChipAt(1, 3);
  const engine::Vec3 posA = b.Position(0, 3);
  const engine::Vec3 posB = b.Position(1, 3);
  const float step = b.rt.time.deltaTime / b.animation->swapDuration;

  a->Swap(Side::Right);
  for (int k = 1; k <= 10; ++k) {
    b.Step();
    SCOPED_TRACE(k);
    const float t = step * static_cast<float>(k);
    EXPECT_TRUE(Near(a->Object().Position(), posA + (posB - posA) * t));
    EXPECT_TRUE(Near(n->Object().Position(), posB + (posA - posB) * t));
  }
  // To the end of the forward slide and the first frame of the way back.
  int frames = 10;
  while (b.Sounds("SwapFailed") == 0 && frames < 20) {
    b.Step();
    ++frames;
  }
  ASSERT_EQ(b.Sounds("SwapFailed"), 1);
  EXPECT_TRUE(Near(a->Object().Position(), posB));
  EXPECT_TRUE(Near(n->Object().Position(), posA));
  b.Step(3);
  // Three frames back from the far end: t has dropped by three steps from at least 1.
  EXPECT_LT(a->Object().Position().x, posB.x - 1e-3f);
  EXPECT_GT(a->Object().Position().x, posB.x - (posB.x - posA.x) * (3.0f * step) - 1e-3f);
}

// A swap while a match is being resolved (matching raised) is refused like one while
// chips fall.
TEST(SwapAudit, RefusedWhileAMatchIsBeingResolved) {
  SwapBoard b;
  b.Build(kOneSwapBoard);
  const chipfall::ActivityHold destroying = b.Hold(chipfall::Activity::Matching);
  const int moves = b.session->movesCount();
  const int events = b.session->eventCount;
  b.ChipAt(2, 1)->Swap(Side::Right);
  EXPECT_FALSE(b.animation->swaping());
  EXPECT_EQ(b.session->animate(), 0);
  b.Step(30);
  EXPECT_EQ(b.session->movesCount(), moves);
  EXPECT_EQ(b.session->eventCount, events);
  EXPECT_EQ(b.Sounds("SwapSuccess") + b.Sounds("SwapFailed"), 0);
}

// A chip that goes while the two slide (a booster, a stray bomb) must not leave the
// board locked: the swap lets go of the animation counter, spends no move, plays no
// sound, and the next swap works.
TEST(SwapAudit, AChipGoneDuringTheSlideReleasesTheBoard) {
  struct Case {
    const char* what;
    bool dragged;     // the dragged chip goes, else its neighbour
    int framesBefore; // frames into the swap when it goes
  };
  const Case cases[] = {
      {"dragged chip, forward", true, 4},
      {"neighbour, forward", false, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SwapBoard b;
    b.Build(kOneSwapBoard);
    Chip* a = b.ChipAt(0, 3);
    Chip* n = b.ChipAt(1, 3);
    const engine::Ref<Chip> survivor = c.dragged ? n : a;
    const int moves = b.session->movesCount();
    a->Swap(Side::Right);
    b.Step(c.framesBefore);
    (c.dragged ? a : n)->HideChip();
    ASSERT_GT(b.RunSwap(), 0);
    b.Step(60);
    EXPECT_FALSE(b.animation->swaping());
    EXPECT_EQ(b.session->animate(), 0);
    EXPECT_EQ(b.session->movesCount(), moves);
    EXPECT_EQ(b.Sounds("SwapSuccess") + b.Sounds("SwapFailed"), 0);
    ASSERT_TRUE(survivor);
    // The survivor still belongs to its own cell.
    EXPECT_EQ(b.ChipAt(c.dragged ? 1 : 0, 3), survivor.Get());

    // The board takes the next swap.
    b.ChipAt(2, 1)->Swap(Side::Right);
    ASSERT_GT(b.RunSwap(), 0);
    EXPECT_EQ(b.Sounds("SwapSuccess"), 1);
    EXPECT_EQ(b.session->animate(), 0);
  }
}

// The same while the chips slide back: the counters still settle, the returned swap
// costs nothing.
TEST(SwapAudit, AChipGoneDuringTheSlideBackStillSettlesTheCounters) {
  SwapBoard b;
  b.Build(kOneSwapBoard);
  Chip* a = b.ChipAt(0, 3);
  const int moves = b.session->movesCount();
  const int events = b.session->eventCount;
  a->Swap(Side::Right);
  while (b.Sounds("SwapFailed") == 0 && b.animation->swaping())
    b.Step();
  ASSERT_EQ(b.Sounds("SwapFailed"), 1);
  b.Step(3);
  a->HideChip();
  ASSERT_GT(b.RunSwap(), 0);
  b.Step(60);
  EXPECT_FALSE(b.animation->swaping());
  EXPECT_EQ(b.session->animate(), 0);
  EXPECT_EQ(b.session->movesCount(), moves);
  EXPECT_EQ(b.session->eventCount, events + 1);
}

// A swap stopped half-way (its routines stopped with the animator's) gives the board
// back: its animate unit is lowered with the routine's frame.
TEST(SwapAudit, AStoppedSwapLeavesTheBoardFree) {
  SwapBoard b;
  b.Build(kOneSwapBoard);
  b.ChipAt(0, 3)->Swap(Side::Right);
  b.Step(3);
  ASSERT_EQ(b.session->animate(), 1);
  b.animation->StopAllRoutines();
  EXPECT_EQ(b.session->animate(), 0);
  EXPECT_TRUE(b.session->CanIMatch());
}

// However the swap routine is stopped mid-slide, the swap flag goes down with it: the
// next swap is taken and played to its end.
TEST(SwapAudit, AStoppedSwapTakesTheNextSwap) {
  struct Case {
    const char* how;
    void (*stop)(SwapBoard&);
  };
  const Case cases[] = {
      {"its routines stopped", [](SwapBoard& b) { b.animation->StopAllRoutines(); }},
      {"its object switched off and on",
       [](SwapBoard& b) {
         b.animation->Object().SetActive(false);
         b.animation->Object().SetActive(true);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    SwapBoard b;
    b.Build(kOneSwapBoard);
    b.ChipAt(0, 3)->Swap(Side::Right);
    b.Step(3);
    ASSERT_TRUE(b.animation->swaping());
    c.stop(b);
    EXPECT_FALSE(b.animation->swaping());
    // The stopped slide left its chips part-way; they settle back into their cells.
    b.Step(60);
    const int moves = b.session->movesCount();
    Chip* a = b.ChipAt(2, 1);
    b.ChipAt(2, 1)->Swap(Side::Right);
    EXPECT_TRUE(b.animation->swaping());
    ASSERT_GT(b.RunSwap(), 0);
    EXPECT_EQ(b.ChipAt(3, 1), a);
    EXPECT_EQ(b.session->movesCount(), moves - 1);
    EXPECT_EQ(b.Sounds("SwapSuccess"), 1);
  }
}

} // namespace
} // namespace inputtest
