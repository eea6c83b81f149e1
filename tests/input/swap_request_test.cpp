#include "swap_board.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace inputtest {
namespace {

// On kOneSwapBoard the chip at (2,1) has a neighbour on every straight side; only the
// swap to the right makes a line.
struct Towards {
  Side side;
  int x;
  int y;
};

TEST(SwapRequest, TakesTheNeighbourOnThatSide) {
  const Towards cases[] = {
      {Side::Right, 3, 1},
      {Side::Left, 1, 1},
      {Side::Top, 2, 2},
      {Side::Bottom, 2, 0},
  };
  for (const Towards& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.side));
    SwapBoard b;
    b.Build(kOneSwapBoard);
    Chip* a = b.ChipAt(2, 1);
    Chip* n = b.ChipAt(c.x, c.y);
    const engine::Vec3 from = b.Position(2, 1);
    const engine::Vec3 to = b.Position(c.x, c.y);
    b.animation->RequestSwap(*a, c.side);
    EXPECT_TRUE(b.animation->swaping());
    // Halfway through the slide each chip stands halfway to the other's cell.
    b.Step(6);
    EXPECT_TRUE(Near(a->Object().Position(), from + (to - from) * 0.5f, 0.05f));
    EXPECT_TRUE(Near(n->Object().Position(), to + (from - to) * 0.5f, 0.05f));
  }
}

TEST(SwapRequest, AKeptSwapExchangesTheChipsAndSpendsAMove) {
  SwapBoard b;
  b.Build(kOneSwapBoard);
  Chip* a = b.ChipAt(2, 1);
  Chip* n = b.ChipAt(3, 1);
  const int moves = b.session->movesCount;
  b.animation->RequestSwap(*a, Side::Right);
  ASSERT_GT(b.RunSwap(), 0);
  EXPECT_EQ(b.ChipAt(3, 1), a);
  EXPECT_EQ(b.ChipAt(2, 1), n);
  EXPECT_EQ(b.session->movesCount, moves - 1);
  EXPECT_EQ(b.Sounds("SwapSuccess"), 1);
  EXPECT_EQ(b.session->animate(), 0);
}

// What the board answers stops the request: there is no neighbour on that side, or a
// wall has cut the link to it. Nothing slides, sounds or is spent.
struct Refused {
  const char* name;
  std::vector<std::string> board;
  // Walls, set on the profile before the build.
  std::function<void(LevelProfile&)> walls;
  int x;
  int y;
  Side side;
};

class SwapRequestRefused : public ::testing::TestWithParam<Refused> {};

TEST_P(SwapRequestRefused, LeavesNoTrace) {
  const Refused& c = GetParam();
  SwapBoard b;
  if (c.walls)
    c.walls(*b.profile);
  b.Build(c.board);
  std::vector<std::pair<Chip*, engine::Vec3>> before;
  for (Chip* chip : b.rt.scene.FindObjectsOfType<Chip>())
    before.emplace_back(chip, chip->Object().Position());
  const int moves = b.session->movesCount;
  const int events = b.session->eventCount;

  b.animation->RequestSwap(*b.ChipAt(c.x, c.y), c.side);
  EXPECT_FALSE(b.animation->swaping());
  EXPECT_EQ(b.session->animate(), 0);
  b.Step(40);

  EXPECT_EQ(b.session->movesCount, moves);
  EXPECT_EQ(b.session->eventCount, events);
  EXPECT_EQ(b.Sounds("SwapSuccess") + b.Sounds("SwapFailed"), 0);
  for (const auto& [chip, position] : before)
    EXPECT_TRUE(Near(chip->Object().Position(), position)) << chip->Object().Name();
}

// Walls on a 4 x 4 profile: wallV is the right side of a cell, wallH its lower side, in
// profile rows (top row 0), so board cell (x, y) is profile cell (x, 3 - y).
INSTANTIATE_TEST_SUITE_P(
    Cases, SwapRequestRefused,
    ::testing::Values(Refused{"OffTheBoard", kOneSwapBoard, nullptr, 3, 1, Side::Right},
                      Refused{"TowardsAHole", {"1234", "2 41", "0010", "3452"}, nullptr, 1, 1, Side::Top},
                      // Without the wall this swap makes a line.
                      Refused{"AcrossASideWall", kOneSwapBoard,
                              [](LevelProfile& p) { p.SetWallV(2, 2, true); }, 2, 1, Side::Right},
                      Refused{"AcrossAFloorWall", kOneSwapBoard,
                              [](LevelProfile& p) { p.SetWallH(2, 1, true); }, 2, 1, Side::Top}),
    [](const ::testing::TestParamInfo<Refused>& info) { return info.param.name; });

// A request while a swap runs is dropped, even one that would make a line while the
// running one slides back.
TEST(SwapRequest, DroppedWhileAnotherSwapRuns) {
  SwapBoard b;
  b.Build(kOneSwapBoard);
  const int moves = b.session->movesCount;
  b.animation->RequestSwap(*b.ChipAt(0, 3), Side::Right);
  b.Step(3);
  Chip* a = b.ChipAt(2, 1);
  b.animation->RequestSwap(*a, Side::Right);
  EXPECT_EQ(b.session->animate(), 1);
  ASSERT_GT(b.RunSwap(), 0);
  b.Step(30);
  EXPECT_EQ(b.ChipAt(2, 1), a);
  EXPECT_TRUE(Near(a->Object().Position(), b.Position(2, 1)));
  EXPECT_EQ(b.session->movesCount, moves);
  EXPECT_EQ(b.Sounds("SwapSuccess"), 0);
  EXPECT_EQ(b.Sounds("SwapFailed"), 1);
}

// Chip::Swap reaches the swapper of its own runtime only: once that is gone the request
// is lost, with nothing left to call.
TEST(SwapRequest, ChipSwapDoesNothingOnceTheSwapperIsGone) {
  SwapBoard b;
  b.Build(kOneSwapBoard);
  b.rt.scene.Destroy(&b.animation->Object());
  b.Step();
  ASSERT_FALSE(AnimationAssistant::main);
  Chip* a = b.ChipAt(2, 1);
  const int moves = b.session->movesCount;
  a->Swap(Side::Right);
  b.Step(30);
  EXPECT_EQ(b.ChipAt(2, 1), a);
  EXPECT_TRUE(Near(a->Object().Position(), b.Position(2, 1)));
  EXPECT_EQ(b.session->animate(), 0);
  EXPECT_EQ(b.session->movesCount, moves);
}

} // namespace
} // namespace inputtest
