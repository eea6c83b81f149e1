#include "game/chips/bomb_mix_effect.hpp"
#include "swap_board.hpp"
#include "tests/support/play_writer.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace inputtest {
namespace {

TEST(Swap, KeptWhenALineFormsAndCostsOneMove) {
  SwapBoard b;
  b.Build(kOneSwapBoard);
  Chip* a = b.ChipAt(2, 1);
  Chip* n = b.ChipAt(3, 1);
  const int moves = b.session->movesCount();
  const int events = b.session->eventCount;

  a->Swap(Side::Right);
  EXPECT_TRUE(b.animation->swaping());
  EXPECT_EQ(b.session->animate(), 1);
  const int frames = b.RunSwap();
  // One slide of 0.2 s at 1/60 s a frame.
  EXPECT_GE(frames, 12);
  EXPECT_LE(frames, 14);

  EXPECT_EQ(b.ChipAt(3, 1), a);
  EXPECT_EQ(b.ChipAt(2, 1), n);
  EXPECT_TRUE(Near(a->Object().Position(), b.Position(3, 1)));
  EXPECT_TRUE(Near(n->Object().Position(), b.Position(2, 1)));
  EXPECT_EQ(b.session->movesCount(), moves - 1);
  EXPECT_EQ(b.session->eventCount, events + 1);
  EXPECT_EQ(b.session->animate(), 0);
  EXPECT_EQ(b.Sounds("SwapSuccess"), 1);
  EXPECT_EQ(b.Sounds("SwapFailed"), 0);
  // b got the higher movement id.
  EXPECT_GT(n->movementID, a->movementID);
}

TEST(Swap, KeptSwapCompletingTwoLinesStillCostsOneMove) {
  SwapBoard b;
  // Swapping the 1 at (2,1) with the 0 at (2,2) above it completes 0 0 0 in y = 1 and
  // 1 1 1 in y = 2.
  b.Build({
      "2345",
      "1104",
      "0012",
      "3452",
  });
  const int moves = b.session->movesCount();
  b.ChipAt(2, 1)->Swap(Side::Top);
  ASSERT_GT(b.RunSwap(), 0);
  EXPECT_EQ(b.session->movesCount(), moves - 1);
  EXPECT_EQ(b.Sounds("SwapSuccess"), 1);
}

TEST(Swap, WithoutALineSlidesBackInAboutTwiceTheDuration) {
  SwapBoard b;
  b.Build(kOneSwapBoard);
  Chip* a = b.ChipAt(0, 3);
  Chip* n = b.ChipAt(1, 3);
  const engine::Vec3 posA = b.Position(0, 3);
  const engine::Vec3 posB = b.Position(1, 3);
  const int moves = b.session->movesCount();
  const int events = b.session->eventCount;

  a->Swap(Side::Right);
  // Halfway through the forward slide both chips stand between the two cells.
  b.Step(6);
  EXPECT_GT(a->Object().Position().x, posA.x + 0.1f);
  EXPECT_LT(n->Object().Position().x, posB.x - 0.1f);

  const int frames = 6 + b.RunSwap();
  EXPECT_GE(frames, 24);
  EXPECT_LE(frames, 27);
  EXPECT_EQ(b.ChipAt(0, 3), a);
  EXPECT_EQ(b.ChipAt(1, 3), n);
  EXPECT_TRUE(Near(a->Object().Position(), posA));
  EXPECT_TRUE(Near(n->Object().Position(), posB));
  EXPECT_EQ(b.session->movesCount(), moves);
  EXPECT_EQ(b.session->eventCount, events + 1);
  EXPECT_EQ(b.session->animate(), 0);
  EXPECT_EQ(b.Sounds("SwapFailed"), 1);
  EXPECT_EQ(b.Sounds("SwapSuccess"), 0);
}

TEST(Swap, ForcedSwapStaysWithoutALine) {
  SwapBoard b;
  b.Build(kOneSwapBoard);
  b.animation->forceSwap = true;
  Chip* a = b.ChipAt(0, 3);
  Chip* n = b.ChipAt(1, 3);
  const int moves = b.session->movesCount();
  a->Swap(Side::Right);
  const int frames = b.RunSwap();
  EXPECT_LE(frames, 14);
  EXPECT_EQ(b.ChipAt(1, 3), a);
  EXPECT_EQ(b.ChipAt(0, 3), n);
  EXPECT_EQ(b.session->movesCount(), moves - 1);
  EXPECT_EQ(b.Sounds("SwapSuccess"), 1);
  EXPECT_EQ(b.Sounds("SwapFailed"), 0);
}

// Every refused request leaves no trace: no sound, no counter, no chip moved.
struct Refusal {
  const char* name;
  std::vector<std::string> board;
  // Prepares the board and makes the request.
  std::function<void(SwapBoard&)> request;
  // Walls, set on the profile before the build (wallV is the right side of a cell,
  // wallH its lower side, in profile rows: top row 0).
  std::function<void(LevelProfile&)> walls = nullptr;
};

class SwapRefused : public ::testing::TestWithParam<Refusal> {};

TEST_P(SwapRefused, LeavesNoTrace) {
  const Refusal& c = GetParam();
  SwapBoard b;
  if (c.walls)
    c.walls(*b.profile);
  b.Build(c.board);
  // Chips at rest now must stay where they are.
  std::vector<std::pair<Chip*, engine::Vec3>> before;
  for (Chip* chip : b.rt.scene.FindObjectsOfType<Chip>())
    if (!chip->move)
      before.emplace_back(chip, chip->Object().Position());

  c.request(b);
  const int moves = b.session->movesCount();
  const int events = b.session->eventCount;
  EXPECT_FALSE(b.animation->swaping());
  EXPECT_EQ(b.session->animate(), 0);
  b.Step(40);

  EXPECT_EQ(b.session->movesCount(), moves);
  EXPECT_EQ(b.session->eventCount, events);
  EXPECT_EQ(b.session->animate(), 0);
  EXPECT_EQ(b.Sounds("SwapSuccess"), 0);
  EXPECT_EQ(b.Sounds("SwapFailed"), 0);
  for (const auto& [chip, position] : before)
    EXPECT_TRUE(Near(chip->Object().Position(), position)) << chip->Object().Name();
}

INSTANTIATE_TEST_SUITE_P(Cases, SwapRefused,
                         ::testing::Values(Refusal{"TowardsAnEmptyCell",
                                                   {"1.3", "231", "012"},
                                                   [](SwapBoard& b) { b.ChipAt(0, 2)->Swap(Side::Right); }},
                                           Refusal{"OffTheBoard",
                                                   {"123", "231", "012"},
                                                   [](SwapBoard& b) { b.ChipAt(0, 1)->Swap(Side::Left); }},
                                           Refusal{"TowardsAMissingCell",
                                                   {"123", "2 1", "012"},
                                                   [](SwapBoard& b) { b.ChipAt(0, 1)->Swap(Side::Right); }},
                                           Refusal{"NoMovesLeft",
                                                   {"0010", "1234"},
                                                   [](SwapBoard& b) {
                                                     chipfall::PlayWriterForTests::SetMoves(*b.session, 0);
                                                     b.ChipAt(2, 1)->Swap(Side::Right);
                                                   }},
                                           Refusal{"TimerWithNoTimeLeft",
                                                   {"0010", "1234"},
                                                   [](SwapBoard& b) {
                                                     b.profile->target = FieldTarget::Timer;
                                                     chipfall::PlayWriterForTests::SetBudget(
                                                         *b.session, Budget(BudgetKind::Time, 10, 0.0f));
                                                     b.ChipAt(2, 1)->Swap(Side::Right);
                                                   }},
                                           Refusal{"NotPlaying",
                                                   {"0010", "1234"},
                                                   [](SwapBoard& b) {
                                                     b.session->isPlaying = false;
                                                     b.ChipAt(2, 1)->Swap(Side::Right);
                                                   }},
                                           Refusal{"WhileChipsFall",
                                                   {"123", "2.1", "012"},
                                                   [](SwapBoard& b) {
                                                     // The chip above the hole has set off into it.
                                                     ASSERT_GT(b.session->gravity(), 0);
                                                     b.ChipAt(0, 0)->Swap(Side::Right);
                                                   }}),
                         [](const ::testing::TestParamInfo<Refusal>& info) { return info.param.name; });

// A wall cuts the board's link between two cells, so a swap across it finds no
// neighbour; without the wall the first of these makes a line, the second slides back.
// Both are asked of the swapper directly.
INSTANTIATE_TEST_SUITE_P(
    Walls, SwapRefused,
    ::testing::Values(
        Refusal{"AcrossASideWall", kOneSwapBoard,
                [](SwapBoard& b) { AnimationAssistant::RequestSwap(*b.ChipAt(2, 1), Side::Right); },
                [](LevelProfile& p) { p.SetWallV(2, 2, true); }},
        Refusal{"AcrossAFloorWall", kOneSwapBoard,
                [](SwapBoard& b) { AnimationAssistant::RequestSwap(*b.ChipAt(2, 1), Side::Top); },
                [](LevelProfile& p) { p.SetWallH(2, 1, true); }}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return info.param.name; });

TEST(Swap, SecondRequestDuringASwapIsDropped) {
  SwapBoard b;
  b.Build(kOneSwapBoard);
  Chip* a = b.ChipAt(2, 1);
  a->Swap(Side::Right);
  b.Step(3);
  // Other chips entirely; the running swap carries on alone.
  Chip* other = b.ChipAt(0, 3);
  // On its own this swap would make no line and end with SwapFailed, so the zero count below shows
  // that it never ran.
  b.ChipAt(0, 3)->Swap(Side::Right);
  EXPECT_EQ(b.session->animate(), 1);
  b.RunSwap();
  // Long enough for a full slide there and back, which would expose a request that had been queued
  // instead of dropped.
  b.Step(30);
  EXPECT_EQ(b.ChipAt(0, 3), other);
  EXPECT_TRUE(Near(other->Object().Position(), b.Position(0, 3)));
  EXPECT_EQ(b.ChipAt(3, 1), a);
  EXPECT_EQ(b.Sounds("SwapSuccess"), 1);
  EXPECT_EQ(b.Sounds("SwapFailed"), 0);
}

TEST(Swap, TimerLevelWithTimeLeftSpendsAMoveToo) {
  SwapBoard b;
  b.Build(kOneSwapBoard);
  b.profile->target = FieldTarget::Timer;
  // Moves do not gate a play on the clock.
  chipfall::PlayWriterForTests::SetBudget(*b.session, Budget(BudgetKind::Time, 0, 10.0f));
  b.ChipAt(2, 1)->Swap(Side::Right);
  ASSERT_GT(b.RunSwap(), 0);
  EXPECT_EQ(b.session->movesCount(), -1);
}

TEST(Swap, TwoPowerUpsCombineInTheSecondCell) {
  SwapBoard b;
  b.Build({
      "1234",
      "SX12",
      "3412",
  });
  Chip* bomb = b.ChipAt(0, 1);
  Chip* line = b.ChipAt(1, 1);
  const engine::Ref<Chip> bombRef = bomb;
  const engine::Ref<Chip> lineRef = line;
  ASSERT_EQ(bomb->chipType, ChipType::SimpleBomb);
  ASSERT_EQ(line->chipType, ChipType::CrossBomb);
  const engine::Vec3 lineAt = b.Position(1, 1);
  Chip* above = b.ChipAt(0, 2);
  const int moves = b.session->movesCount();
  const int events = b.session->eventCount;

  bomb->Swap(Side::Right);
  b.Step(6);
  // Only the dragged chip slides; the other waits in its cell.
  EXPECT_TRUE(Near(line->Object().Position(), lineAt));
  EXPECT_GT(bomb->Object().Position().x, b.Position(0, 1).x + 0.1f);
  ASSERT_GT(b.RunSwap(), 0);
  b.Step();

  EXPECT_FALSE(bombRef);
  EXPECT_FALSE(lineRef);
  Chip* standing = b.ChipAt(1, 1);
  ASSERT_NE(standing, nullptr);
  EXPECT_NE(standing->Object().GetComponent<BombMixEffect>(), nullptr);
  EXPECT_EQ(standing->Object().Name(), "SimpleCrossMixEffect");
  // The dragged bomb's cell is free, and the chip above it falls in.
  EXPECT_EQ(b.ChipAt(0, 1), above);
  EXPECT_EQ(b.session->movesCount(), moves - 1);
  EXPECT_EQ(b.session->eventCount, events);
  EXPECT_EQ(b.session->animate(), 0);
  EXPECT_EQ(b.Sounds("SwapSuccess"), 0);
  EXPECT_EQ(b.Sounds("SwapFailed"), 0);
}

TEST(Swap, CombinationWhoseTemplateIsMissingStillReleasesTheBoard) {
  SwapBoard b;
  b.Build(kOneSwapBoard);
  engine::LogCapture log(b.rt.log);
  // Two plain chips make no combination in the game; here they make one with no template.
  BombMixEffect::AddBombMixEffect(BombPair(ChipType::SimpleChip, ChipType::SimpleChip), "NoSuchTemplate");
  const int moves = b.session->movesCount();
  b.ChipAt(0, 0)->Swap(Side::Right);
  ASSERT_GT(b.RunSwap(), 0);
  b.Step();
  // The catalogue's error ends the combination, but the swap has settled its counters.
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "NoSuchTemplate"));
  EXPECT_EQ(b.session->animate(), 0);
  EXPECT_EQ(b.session->movesCount(), moves - 1);
  EXPECT_FALSE(b.animation->swaping());
}

TEST(Swap, ANewBoardDuringASwapKeepsItsFreshCounters) {
  SwapBoard b;
  b.Build(kOneSwapBoard);
  b.ChipAt(0, 3)->Swap(Side::Right);
  b.Step(4);
  ASSERT_EQ(b.session->animate(), 1);
  // A level start while the chips slide: the build resets the session.
  b.Build(kOneSwapBoard);
  const int events = b.session->eventCount;
  b.Step(40);
  EXPECT_FALSE(b.animation->swaping());
  EXPECT_EQ(b.session->animate(), 0);
  EXPECT_EQ(b.session->eventCount, events);
  // And the next swap works as usual.
  b.ChipAt(2, 1)->Swap(Side::Right);
  ASSERT_GT(b.RunSwap(), 0);
  EXPECT_EQ(b.Sounds("SwapSuccess"), 1);
}

TEST(Swap, PowerUpAndPlainChipSwapLikePlainChips) {
  SwapBoard b;
  b.Build({
      "1234",
      "S312",
      "3412",
  });
  // The exchange gives 3 S 1 2 in y = 1 and only two 3s in column 0, so no line forms. A
  // combination needs a power-up on both sides.
  Chip* bomb = b.ChipAt(0, 1);
  bomb->Swap(Side::Right);
  ASSERT_GT(b.RunSwap(), 0);
  // No line: back again, and no combination.
  EXPECT_EQ(b.ChipAt(0, 1), bomb);
  EXPECT_EQ(b.Sounds("SwapFailed"), 1);
}

TEST(SwapNow, ExchangesAtOnceWithoutSoundOrCounter) {
  SwapBoard b;
  b.Build(kOneSwapBoard);
  Chip* a = b.ChipAt(0, 0);
  Chip* n = b.ChipAt(3, 3);
  const int events = b.session->eventCount;
  const int moves = b.session->movesCount();
  b.animation->SwapTwoItemNow(a, n);
  EXPECT_EQ(b.ChipAt(3, 3), a);
  EXPECT_EQ(b.ChipAt(0, 0), n);
  EXPECT_TRUE(Near(a->Object().Position(), b.Position(3, 3)));
  EXPECT_TRUE(Near(n->Object().Position(), b.Position(0, 0)));
  EXPECT_GT(n->movementID, a->movementID);
  EXPECT_EQ(b.session->eventCount, events);
  EXPECT_EQ(b.session->movesCount(), moves);
  EXPECT_EQ(b.session->animate(), 0);
  EXPECT_EQ(b.Sounds("SwapSuccess") + b.Sounds("SwapFailed"), 0);

  const int id = a->movementID;
  b.animation->SwapTwoItemNow(a, a);
  b.animation->SwapTwoItemNow(a, nullptr);
  EXPECT_EQ(b.ChipAt(3, 3), a);
  EXPECT_EQ(a->movementID, id);
}

} // namespace
} // namespace inputtest
