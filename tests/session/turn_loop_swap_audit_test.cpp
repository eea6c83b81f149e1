#include "../input/swap_board.hpp"

#include <gtest/gtest.h>

namespace inputtest {
namespace {

// Dragging the 0 at (2,2) down onto the 1 at (2,1) completes 0 0 0 0 along y = 1; no
// other line exists before or after the swap.
const std::vector<std::string> kLineOfFourBySwap = {
    "2302",
    "0010",
    "3232",
};

// The line a player's swap made is left alone while the swap runs, and resolved by the
// turn loop once the board has been still for more than 0.1 s. Its bomb goes to the cell
// the completing chip landed in, not to the first chip the scans meet.
TEST(TurnLoopAfterSwap, LineOfFourIsResolvedAfterTheQuietWaitWithItsBombWhereTheChipLanded) {
  SwapBoard b;
  b.Build(kLineOfFourBySwap);
  b.session->StartSession(FieldTarget::Score);
  b.Step(10);
  ASSERT_EQ(b.session->score(), 0);
  ASSERT_TRUE(b.session->FindSolutions().empty());

  Chip* dragged = b.ChipAt(2, 2);
  ASSERT_EQ(dragged->id, 0);
  std::vector<engine::Ref<Chip>> line;
  for (int x : {0, 1, 3})
    line.push_back(b.ChipAt(x, 1));
  line.push_back(dragged);

  dragged->Swap(Side::Bottom);
  ASSERT_EQ(b.session->animate(), 1);
  ASSERT_GT(b.RunSwap(), 0);
  ASSERT_EQ(b.ChipAt(2, 1), dragged);
  EXPECT_EQ(b.session->animate(), 0);
  // The swap itself destroys nothing, and the loop still waits for a quiet board.
  EXPECT_EQ(b.session->score(), 0);
  EXPECT_EQ(b.session->FindSolutions().size(), 4u);
  b.Step(4);
  EXPECT_EQ(b.session->score(), 0);
  b.Step(6);
  EXPECT_EQ(b.session->score(), 20);
  for (const auto& chip : line)
    EXPECT_TRUE(!chip || chip->destroing);

  const Chip* bomb = b.ChipAt(2, 1);
  ASSERT_NE(bomb, nullptr);
  EXPECT_EQ(bomb->chipType, ChipType::SimpleBomb);
  EXPECT_EQ(bomb->id, 0);
  EXPECT_FALSE(bomb->destroing);
  // Only one power-up was made.
  int bombs = 0;
  for (Chip* c : b.rt.scene.FindObjectsOfType<Chip>())
    if (c->chipType == ChipType::SimpleBomb)
      ++bombs;
  EXPECT_EQ(bombs, 1);
}

} // namespace
} // namespace inputtest
