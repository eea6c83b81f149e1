#include "../match/match_fixture.hpp"
#include "tests/support/play_writer.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace matchtest {
namespace {

TEST(StartSession, StartsPlayWithTheLevelsTimeAndTheFieldMusic) {
  MatchBoard b;
  b.profile->duraction = 42;
  b.BuildSettled({"ooo", "ooo"});
  b.Step(90); // the menu music has faded in
  ASSERT_EQ(b.audio->music->clip->name, "Menu");
  b.session->isPlaying = false;
  chipfall::PlayWriterForTests::SetScore(*b.session, 77);
  chipfall::PlayWriterForTests::SetSeconds(*b.session, 3.0f);
  b.session->StartSession(FieldTarget::Score);
  EXPECT_TRUE(b.session->isPlaying);
  EXPECT_EQ(b.session->score(), 0);
  EXPECT_FLOAT_EQ(b.session->timeLeft(), 42.0f);
  b.Step(90); // the cross-fade takes a second
  EXPECT_EQ(b.audio->music->clip->name, "Field");
}

engine::Routine Forever(int& ticks) {
  for (;;) {
    ++ticks;
    co_await engine::NextFrame{};
  }
}

TEST(StartSession, StopsThePreviousLevelsRoutinesAndRunsOneTurnLoop) {
  MatchBoard b;
  // A board with a move, so that no shuffle runs in the middle of a count.
  b.BuildSettled({"1o1", "o1o"});
  int ticks = 0;
  b.session->StartRoutine(Forever(ticks));
  b.session->StartSession(FieldTarget::Score);
  b.Step(5);
  EXPECT_EQ(ticks, 1);

  // The most routines running at once over a few of the loop's wait cycles.
  const auto mostRunning = [&b] {
    size_t most = 0;
    for (int i = 0; i < 30; ++i) {
      b.Step();
      most = std::max(most, b.rt.scene.Routines().RunningCount());
    }
    return most;
  };
  b.Step(120); // the music fade is over; only the level's routines remain
  const size_t running = mostRunning();
  // The same goal again: each goal routine waits its own way, so only a start of the
  // same kind shows that nothing of the first start is left running.
  b.session->StartSession(FieldTarget::Score);
  b.Step(120);
  EXPECT_EQ(mostRunning(), running);
}

TEST(TurnLoop, ResolvesNothingWhilePlayIsOff) {
  MatchBoard b;
  // The top row keeps a move (its 'o' and the 2 to its right), so the shuffle leaves
  // the board alone.
  b.BuildSettled({"22o2o", "ooooo", "o1o1o", "ooooo"});
  b.session->StartSession(FieldTarget::Score);
  b.session->isPlaying = false;
  // A line appears while play is off.
  b.ChipAt(2, 1)->id = b.ChipAt(1, 1)->id;
  const engine::Ref<Chip> middle = b.ChipAt(2, 1);
  const int events = b.session->eventCount;
  b.Step(60);
  EXPECT_EQ(b.session->score(), 0);
  EXPECT_EQ(b.session->eventCount, events);
  EXPECT_FALSE(middle->destroing);
  b.session->isPlaying = true;
  b.Step(20);
  EXPECT_EQ(b.session->score(), 9);
  // Destroyed, and by now gone.
  EXPECT_FALSE(middle);
}

TEST(TurnLoop, StartingOnASettledBoardResolvesItsLinesAtOnce) {
  MatchBoard b;
  b.BuildSettled({"ooooo", "o111o", "ooooo"});
  b.session->StartSession(FieldTarget::Score);
  EXPECT_EQ(b.session->score(), 9);
  EXPECT_TRUE(b.ChipAt(1, 1)->destroing);
}

struct TwoLinesCase {
  const char* name;
  std::vector<std::string> rows;
  // The cells of the line resolved first and its points per chip, then the second.
  int firstX0, firstPoints, secondX0, secondPoints, firstLength;
};

const std::vector<TwoLinesCase> kTwoLines = {
    // The line of four is listed later but worth more.
    {"greater potencial first", {"ooooooooo", "o111o2222", "ooooooooo"}, 5, 5, 1, 3, 4},
    // Equal worth: the earlier listed (further left) first.
    {"tie: earlier listed first", {"ooooooooo", "o111o222o", "ooooooooo"}, 1, 3, 5, 3, 3},
};

TEST(TurnLoop, ResolvesAllLinesInOneFrameMostValuableFirst) {
  for (const TwoLinesCase& c : kTwoLines) {
    SCOPED_TRACE(c.name);
    MatchBoard b;
    b.BuildSettled(c.rows);
    ScoreLog log(b);
    const int events = b.session->eventCount;
    b.session->StartSession(FieldTarget::Score);
    ASSERT_GT(StepUntil(b, log, [&] { return !log.entries.empty(); }), 0);
    ASSERT_EQ(log.entries.size(), static_cast<size_t>(c.firstLength + 3));
    EXPECT_EQ(b.session->eventCount, events + 2);
    for (size_t i = 0; i < log.entries.size(); ++i) {
      const auto& e = log.entries[i];
      EXPECT_EQ(e.frame, log.entries.front().frame);
      EXPECT_EQ(e.y, 1);
      const bool first = i < static_cast<size_t>(c.firstLength);
      const int x0 = first ? c.firstX0 : c.secondX0;
      const int length = first ? c.firstLength : 3;
      EXPECT_GE(e.x, x0) << i;
      EXPECT_LT(e.x, x0 + length) << i;
      EXPECT_EQ(e.points, first ? c.firstPoints : c.secondPoints) << i;
    }
  }
}

TEST(TurnLoop, ABlockerBetweenTwoMatchesIsHitByEach) {
  MatchBoard b;
  b.Picture({"222o", "oBoo", "111o"});
  b.profile->SetBlock(1, 1, 3);
  b.Build();
  b.Settle();
  ASSERT_EQ(b.field->GetBlock(1, 1)->level, 3);
  ScoreLog log(b);
  b.session->StartSession(FieldTarget::Score);
  ASSERT_GT(StepUntil(b, log, [&] { return log.entries.size() >= 6; }), 0);
  EXPECT_EQ(log.entries.front().frame, log.entries.back().frame);
  EXPECT_EQ(b.field->GetBlock(1, 1)->level, 1);
}

TEST(TurnLoop, WaitsForTheBoardToBeStillBeforeLookingAgain) {
  MatchBoard b;
  b.BuildSettled({"ooooo", "o1o1o", "ooooo"});
  ASSERT_TRUE(b.session->FindSolutions().empty());
  b.session->StartSession(FieldTarget::Score);
  b.Step(30);
  // A swap in progress completes a line.
  ActivityHold swapping = b.Hold(Activity::Animate);
  b.ChipAt(2, 1)->id = b.ChipAt(1, 1)->id;
  ASSERT_FALSE(b.session->FindSolutions().empty());
  b.Step(60);
  EXPECT_EQ(b.session->score(), 0);
  // Once the swap is over the board must stay still for more than 0.1 s (6 frames).
  swapping.Release();
  b.Step(5);
  EXPECT_EQ(b.session->score(), 0);
  b.Step(3);
  EXPECT_EQ(b.session->score(), 9);
}

TEST(TurnLoop, ChipsBeingDestroyedDoNotHoldTheLoop) {
  MatchBoard b;
  b.BuildSettled({"ooooo", "o1o1o", "ooooo"});
  b.session->StartSession(FieldTarget::Score);
  b.Step(30);
  const ActivityHold destroying = b.Hold(Activity::Matching);
  b.ChipAt(2, 1)->id = b.ChipAt(1, 1)->id;
  b.Step(10);
  EXPECT_EQ(b.session->score(), 9);
}

TEST(TurnLoop, AfterAMatchTheBoardRefillsAndSettles) {
  MatchBoard b;
  b.Build({"ooooo", "ooooo", "o111o", "ooooo", "ooooo"}, /*generators=*/true);
  const int cells = 25;
  ScoreLog log(b);
  const int events = b.session->eventCount;
  b.session->StartSession(FieldTarget::Score);
  ASSERT_GT(StepUntil(b, log, [&] { return b.session->score() > 0; }), 0);
  EXPECT_GE(b.session->score(), 9);

  // Quiet for a whole second with nothing left to match.
  int quiet = 0;
  const int frames = StepUntil(
      b, log,
      [&] {
        const bool still = b.session->CanIWait() && b.session->FindSolutions().empty();
        quiet = still ? quiet + 1 : 0;
        return quiet > 60;
      },
      1800);
  ASSERT_GT(frames, 0);
  EXPECT_EQ(b.session->animate(), 0);
  EXPECT_EQ(b.session->matching(), 0);
  EXPECT_EQ(b.session->gravity(), 0);
  EXPECT_GT(b.session->eventCount, events);
  EXPECT_EQ(b.ChipCount(), cells);
  for (int x = 0; x < 5; ++x)
    for (int y = 0; y < 5; ++y) {
      const Chip* chip = b.ChipAt(x, y);
      ASSERT_NE(chip, nullptr) << x << "," << y;
      EXPECT_FALSE(chip->destroing);
      EXPECT_TRUE(Chip::Coincide(chip->Object().Position(), b.At(x, y)->Object().Position()));
    }
  // Every point scored was shown over a chip.
  int32_t shown = 0;
  for (const auto& e : log.entries)
    shown += e.points;
  EXPECT_EQ(shown, b.session->score());
}

// With two colours new chips line up by themselves almost every time, so without a
// bound a chain set off by one line never ends. After runawayRounds resting boards with
// lines and no move spent, the chips in lines take colours that make none: the board
// comes to rest, and no chip is left in a line it could have left.
TEST(TurnLoop, AChainWithoutSwapsComesToAnEnd) {
  MatchBoard b(5);
  b.profile->chipCount = 2;
  b.profile->moveCount = 10;
  // No score ends this level early.
  b.profile->firstStarScore = 1000000;
  b.profile->secondStarScore = 2000000;
  b.profile->thirdStarScore = 3000000;
  std::vector<std::string> rows(9, std::string(9, '_'));
  rows.back() = "111______";
  b.BuildSettled(rows, true);
  b.session->StartSession(FieldTarget::Score);
  const int moves = b.session->movesCount();
  int quiet = 0;
  int frame = 0;
  for (; frame < 30000 && quiet < 120; ++frame) {
    b.Step();
    quiet = b.session->CanIWait() && b.session->FindSolutions().empty() ? quiet + 1 : 0;
  }
  EXPECT_LT(frame, 30000) << "the chain went on for " << b.session->eventCount << " events";
  EXPECT_EQ(b.session->movesCount(), moves);
  EXPECT_GT(b.session->eventCount, SessionAssistant::runawayRounds);
  EXPECT_EQ(b.ChipCount(), 81);
}

} // namespace
} // namespace matchtest
