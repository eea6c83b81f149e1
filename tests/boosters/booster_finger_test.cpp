/*
 * Drives the Finger booster by button press and tap: a plain chip picked on the board becomes a
 * SimpleBomb and the page gives way to the field, while a refused tap leaves the page open and
 * input off. Each test runs ten frames between the press and the first tap.
 */
#include "booster_board.hpp"
#include "game/ui/page_names.hpp"

#include <gtest/gtest.h>

namespace boostertest {
namespace {

TEST(BoosterFinger, ATappedPlainChipBecomesABombOfItsColourAndCostsNoMove) {
  BoosterBoard b;
  b.Play(kOpenBoard);
  const int colour = b.ChipAt(2, 1)->id;
  const int moves = b.session->movesCount();
  const int events = b.session->eventCount;
  b.Press("Finger");
  EXPECT_FALSE(b.control->Enabled());
  b.Frames(10);
  b.Tap(2, 1);
  b.Frames(20);
  const Chip* made = b.ChipAt(2, 1);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->chipType, ChipType::SimpleBomb);
  EXPECT_EQ(made->id, colour);
  EXPECT_EQ(b.session->eventCount, events + 1);
  EXPECT_EQ(b.session->movesCount(), moves);
  EXPECT_EQ(b.session->score(), 0);
  EXPECT_EQ(b.ui->currentPage, pages::kField);
  EXPECT_TRUE(b.Clean());
}

TEST(BoosterFinger, APowerUpOrAHoleIsNotTakenAndTheBoosterWaitsForAPlainChip) {
  BoosterBoard b;
  const std::vector<std::string> rows{"oooo1", "o o1o", "ooo1o"};
  b.Picture(rows);
  b.profile->SetPowerup(0, b.Row(0), 1); // a line bomb at (0, 0)
  b.Play(rows);
  const int events = b.session->eventCount;
  b.Press("Finger");
  b.Frames(10);
  b.Tap(0, 0);
  b.Tap(1, 1);
  b.Frames(10);
  EXPECT_EQ(b.ChipAt(0, 0)->chipType, ChipType::CrossBomb);
  EXPECT_EQ(b.session->eventCount, events);
  EXPECT_EQ(b.ui->currentPage, pages::kBoosterFinger);
  EXPECT_FALSE(b.control->Enabled());
  // The button is not pressed again, so this tap also shows that the two refused ones did not use
  // the booster up.
  b.Tap(2, 0);
  b.Frames(10);
  EXPECT_EQ(b.ChipAt(2, 0)->chipType, ChipType::SimpleBomb);
  EXPECT_TRUE(b.Clean());
}

TEST(BoosterFinger, AFingerLiftedOverAChipPicksItEvenAfterTheMouseWasUsed) {
  BoosterBoard b;
  b.Play(kOpenBoard);
  b.control->mobile = false; // the last press was the mouse's
  // The mouse rests over (0, 0) while the finger lifts over (2, 2): a pick that read the mouse
  // position would change the wrong chip.
  b.rt.input.MouseMove(b.ScreenPoint(0, 0));
  b.Press("Finger");
  b.Frames(10);
  b.TouchTap(2, 2);
  b.Frames(5);
  EXPECT_EQ(b.ChipAt(2, 2)->chipType, ChipType::SimpleBomb);
  EXPECT_EQ(b.ChipAt(0, 0)->chipType, ChipType::SimpleChip);
  EXPECT_TRUE(b.Clean());
}

} // namespace
} // namespace boostertest
