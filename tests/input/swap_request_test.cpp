#include "swap_board.hpp"

#include <gtest/gtest.h>

namespace inputtest {
namespace {

// On kOneSwapBoard the chip at (2,1) has a neighbour on every straight side; only the
// swap to the right makes a line and stays, the others slide back.
struct Towards {
  Side side;
  int x;
  int y;
  bool kept;
};

TEST(SwapRequest, SwapsWithTheNeighbourOnThatSide) {
  const Towards cases[] = {
      {Side::Right, 3, 1, true},
      {Side::Left, 1, 1, false},
      {Side::Top, 2, 2, false},
      {Side::Bottom, 2, 0, false},
  };
  for (const Towards& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.side));
    SwapBoard b;
    b.Build(kOneSwapBoard);
    Chip* a = b.ChipAt(2, 1);
    Chip* n = b.ChipAt(c.x, c.y);
    const engine::Vec3 from = b.Position(2, 1);
    const engine::Vec3 to = b.Position(c.x, c.y);
    const int moves = b.session->movesCount();
    AnimationAssistant::RequestSwap(*a, c.side);
    EXPECT_TRUE(b.animation->swaping());
    // Halfway through the slide each chip stands halfway to the other's cell.
    b.Step(6);
    EXPECT_TRUE(Near(a->Object().Position(), from + (to - from) * 0.5f, 0.05f));
    EXPECT_TRUE(Near(n->Object().Position(), to + (from - to) * 0.5f, 0.05f));

    ASSERT_GT(b.RunSwap(), 0);
    EXPECT_EQ(b.ChipAt(2, 1), c.kept ? n : a);
    EXPECT_EQ(b.ChipAt(c.x, c.y), c.kept ? a : n);
    EXPECT_EQ(b.session->movesCount(), c.kept ? moves - 1 : moves);
    EXPECT_EQ(b.Sounds(c.kept ? "SwapSuccess" : "SwapFailed"), 1);
    EXPECT_EQ(b.session->animate(), 0);
  }
}

// A request while a swap runs is dropped, even one that would make a line while the
// running one slides back.
TEST(SwapRequest, DroppedWhileAnotherSwapRuns) {
  SwapBoard b;
  b.Build(kOneSwapBoard);
  const int moves = b.session->movesCount();
  AnimationAssistant::RequestSwap(*b.ChipAt(0, 3), Side::Right);
  b.Step(3);
  Chip* a = b.ChipAt(2, 1);
  AnimationAssistant::RequestSwap(*a, Side::Right);
  EXPECT_EQ(b.session->animate(), 1);
  ASSERT_GT(b.RunSwap(), 0);
  b.Step(30);
  EXPECT_EQ(b.ChipAt(2, 1), a);
  EXPECT_TRUE(Near(a->Object().Position(), b.Position(2, 1)));
  EXPECT_EQ(b.session->movesCount(), moves);
  EXPECT_EQ(b.Sounds("SwapSuccess"), 0);
  EXPECT_EQ(b.Sounds("SwapFailed"), 1);
}

// A request reaches the swapper of its own runtime only: once that is gone, neither
// the swapper's entry nor Chip::Swap has anything left to call.
TEST(SwapRequest, NothingHappensOnceTheSwapperIsGone) {
  SwapBoard b;
  b.Build(kOneSwapBoard);
  b.rt.scene.Destroy(&b.animation->Object());
  b.Step();
  ASSERT_FALSE(AnimationAssistant::main);
  Chip* a = b.ChipAt(2, 1);
  const int moves = b.session->movesCount();
  AnimationAssistant::RequestSwap(*a, Side::Right);
  a->Swap(Side::Right);
  b.Step(30);
  EXPECT_EQ(b.ChipAt(2, 1), a);
  EXPECT_TRUE(Near(a->Object().Position(), b.Position(2, 1)));
  EXPECT_EQ(b.session->animate(), 0);
  EXPECT_EQ(b.session->movesCount(), moves);
}

} // namespace
} // namespace inputtest
