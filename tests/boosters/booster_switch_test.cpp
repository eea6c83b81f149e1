#include "booster_board.hpp"
#include "game/ui/page_names.hpp"

#include <gtest/gtest.h>

namespace boostertest {
namespace {

TEST(BoosterSwitch, ASwapWithoutALineStaysAndCostsNoMoveOnlyOnce) {
  BoosterBoard b;
  b.Play(kOpenBoard);
  const int moves = b.session->movesCount();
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
  EXPECT_EQ(b.session->movesCount(), moves);
  EXPECT_EQ(b.ui->currentPage, pages::kField);
  EXPECT_TRUE(b.Clean());

  // The next such swap slides back as ever.
  left->Swap(Side::Left);
  b.Frames(40);
  EXPECT_EQ(b.ChipAt(1, 0), left.Get());
  EXPECT_EQ(b.session->movesCount(), moves);
}

TEST(BoosterSwitch, ACancelGivesNoSwapAwayAndASwapAfterItIsAnOrdinaryOne) {
  BoosterBoard b;
  b.Play(kOpenBoard);
  const int moves = b.session->movesCount();
  engine::Ref<Chip> left = b.ChipAt(0, 0);
  b.Press("Switch");
  b.Frames(10);
  b.Cancel();
  b.Frames(1);
  EXPECT_FALSE(b.animation->forceSwap);
  left->Swap(Side::Right);
  b.Frames(40);
  EXPECT_EQ(b.ChipAt(0, 0), left.Get());
  EXPECT_EQ(b.session->movesCount(), moves);
  // A swap that makes a line, once the page is gone: one move, none given back.
  b.ChipAt(4, 2)->Swap(Side::Left);
  b.Frames(40);
  EXPECT_EQ(b.session->movesCount(), moves - 1);
  EXPECT_TRUE(b.Clean());
}

TEST(BoosterSwitch, TwoPowerUpsCombinedGetTheirMoveBackOnceTheCombinationHasActed) {
  BoosterBoard b;
  const std::vector<std::string> rows{"ooooo", "ooooo", "ooooo", "ooooo"};
  b.Picture(rows);
  b.profile->SetPowerup(1, b.Row(1), 2);
  b.profile->SetPowerup(2, b.Row(1), 2);
  b.Play(rows);
  const int moves = b.session->movesCount();
  const int events = b.session->eventCount;
  b.Press("Switch");
  b.Frames(10);
  b.ChipAt(1, 1)->Swap(Side::Right);
  // The slide is over and the move spent; the combination has not raised the stamp yet,
  // so the booster still waits with forceSwap on.
  int waiting = 0;
  for (int i = 0; i < 60 && b.session->eventCount == events; ++i) {
    b.Frames();
    if (b.session->eventCount == events && b.session->movesCount() == moves - 1) {
      ++waiting;
      EXPECT_TRUE(b.animation->forceSwap);
      EXPECT_EQ(b.ui->currentPage, pages::kBoosterSwitch);
    }
  }
  EXPECT_GT(waiting, 0);
  b.Frames(120);
  EXPECT_GT(b.session->eventCount, events);
  EXPECT_EQ(b.session->movesCount(), moves);
  EXPECT_EQ(b.ui->currentPage, pages::kField);
  EXPECT_TRUE(b.Clean());
}

} // namespace
} // namespace boostertest
