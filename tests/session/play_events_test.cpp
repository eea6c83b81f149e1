// The play says what happened, in order, and the session alone turns that into moves and
// points: a kept swap spends a move, a swap that slides back spends none, a scored chip
// adds its points, the offers and the switch booster give moves back.
#include "game/goals/goal.hpp"
#include "tests/input/swap_board.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace inputtest;

std::vector<PlayEventKind> KindsSince(const Play& play, size_t seen) {
  std::vector<PlayEventKind> kinds;
  for (const PlayEvent& e : play.EventsSince(seen))
    kinds.push_back(e.kind);
  return kinds;
}

TEST(PlayEvents, ABuiltBoardStartsANewPlayWithItsBuildEvent) {
  SwapBoard b;
  b.Build(kOneSwapBoard);
  const Play& play = b.session->play();
  EXPECT_EQ(play.Level(), LevelProfile::main.get());
  ASSERT_EQ(play.Events().size(), 1u);
  EXPECT_EQ(play.Events()[0].kind, PlayEventKind::BoardEvent);
  EXPECT_EQ(play.Events()[0].value, 1);
  EXPECT_EQ(play.Score(), 0);
}

TEST(PlayEvents, ASwapSaysWhetherItStayedAndTheSessionSpendsTheMove) {
  struct Case {
    const char* name;
    int x, y;
    std::vector<PlayEventKind> says;
    int spent;
  };
  const std::vector<Case> cases = {
      {"a line", 2, 1, {PlayEventKind::SwapKept, PlayEventKind::MovesSpent, PlayEventKind::BoardEvent}, 1},
      {"no line", 0, 3, {PlayEventKind::SwapUndone, PlayEventKind::BoardEvent}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SwapBoard b;
    b.Build(kOneSwapBoard);
    const int moves = b.session->movesCount();
    const size_t seen = b.session->play().Events().size();
    b.ChipAt(c.x, c.y)->Swap(Side::Right);
    ASSERT_GT(b.RunSwap(), 0);
    EXPECT_EQ(KindsSince(b.session->play(), seen), c.says);
    EXPECT_EQ(b.session->movesCount(), moves - c.spent);
    // Every event carries the frame it happened in: the one the swap settled in.
    for (const PlayEvent& e : b.session->play().EventsSince(seen))
      EXPECT_EQ(e.frame, b.rt.time.frameCount);
  }
}

TEST(PlayEvents, PointsAndMovesGivenBackGoThroughTheSession) {
  SwapBoard b;
  b.Build(kOneSwapBoard);
  b.session->isPlaying = true;
  const int moves = b.session->movesCount();
  const size_t seen = b.session->play().Events().size();
  b.ChipAt(0, 0)->SetScore(3.0f);
  b.ChipAt(1, 0)->SetScore(2.0f);
  EXPECT_EQ(b.session->score(), 50);
  b.session->AddExtraMoves();
  b.session->RefundMove();
  EXPECT_EQ(b.session->movesCount(), moves + 6);
  EXPECT_EQ(KindsSince(b.session->play(), seen),
            (std::vector<PlayEventKind>{PlayEventKind::PointsScored, PlayEventKind::PointsScored,
                                        PlayEventKind::MovesGranted, PlayEventKind::MoveRefunded}));
}

TEST(PlayEvents, StartingPlayKeepsTheMovesAndStartsTheClockAndTheScore) {
  SwapBoard b;
  b.profile->duraction = 42;
  b.Build(kOneSwapBoard);
  b.ChipAt(0, 0)->SetScore(1.0f);
  const int moves = b.session->movesCount();
  b.session->StartSession(FieldTarget::Timer);
  const Play& play = b.session->play();
  EXPECT_EQ(play.budget().Kind(), BudgetKind::Time);
  // The goal routine runs at once up to its first wait: the clock's first step is taken.
  EXPECT_FLOAT_EQ(play.budget().Seconds(), 41.9f);
  EXPECT_EQ(play.budget().Moves(), moves);
  EXPECT_EQ(play.Score(), 0);
  ASSERT_EQ(play.Targets().size(), 1u);
  EXPECT_EQ(play.Targets().front()->Name(), std::string("Timer"));
}

} // namespace
