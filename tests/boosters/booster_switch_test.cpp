#include "booster_board.hpp"

#include <gtest/gtest.h>

namespace boostertest {
namespace {

TEST(BoosterSwitch, ASwapWithoutALineStaysAndCostsNoMoveOnlyOnce) {
  BoosterBoard b;
  b.Play(kOpenBoard);
  const int moves = b.session->movesCount;
  engine::Ref<Chip> left = b.ChipAt(0, 0);
  engine::Ref<Chip> right = b.ChipAt(1, 0);
  b.Press("Switch");
  EXPECT_TRUE(b.control->Enabled()); // input stays on
  b.Frames(10);
  EXPECT_TRUE(b.animation->forceSwap);
  left->Swap(Side::Right);
  b.Frames(30);
  EXPECT_EQ(b.ChipAt(1, 0), left.Get());
  EXPECT_EQ(b.ChipAt(0, 0), right.Get());
  EXPECT_EQ(b.session->movesCount, moves);
  EXPECT_EQ(b.ui->currentPage, "Field");
  EXPECT_TRUE(b.Clean());

  // The next such swap slides back as ever.
  left->Swap(Side::Left);
  b.Frames(40);
  EXPECT_EQ(b.ChipAt(1, 0), left.Get());
  EXPECT_EQ(b.session->movesCount, moves);
}

TEST(BoosterSwitch, ACancelGivesNoSwapAwayAndASwapAfterItIsAnOrdinaryOne) {
  BoosterBoard b;
  b.Play(kOpenBoard);
  const int moves = b.session->movesCount;
  engine::Ref<Chip> left = b.ChipAt(0, 0);
  b.Press("Switch");
  b.Frames(10);
  b.Cancel();
  b.Frames(1);
  EXPECT_FALSE(b.animation->forceSwap);
  left->Swap(Side::Right);
  b.Frames(40);
  EXPECT_EQ(b.ChipAt(0, 0), left.Get());
  EXPECT_EQ(b.session->movesCount, moves);
  // A swap that makes a line, once the page is gone: one move, none given back.
  b.ChipAt(4, 2)->Swap(Side::Left);
  b.Frames(40);
  EXPECT_EQ(b.session->movesCount, moves - 1);
  EXPECT_TRUE(b.Clean());
}

} // namespace
} // namespace boostertest
