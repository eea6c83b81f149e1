#include "goal_board.hpp"

#include "game/board/jelly.hpp"
#include "game/chips/chip_kinds.hpp"
#include "game/ui/page_names.hpp"
#include "tests/support/play_writer.hpp"
#include "tests/support/temp_path.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace goaltest {
namespace {

// A line of three made by kOneLine's swap scores this much.
constexpr int kLineScore = 9;

// A Score level of kOneLine with one move, whose first star is a single point: its one
// line wins it.
void PlayOneMoveLevel(GoalBoard& b) {
  b.profile->moveCount = 1;
  b.profile->firstStarScore = 1;
  b.Build(kOneLine);
  b.Play(FieldTarget::Score);
}

int Bombs(const GoalBoard& b) {
  return static_cast<int>(b.rt.scene.FindObjectsOfType<SimpleBomb>().size() +
                          b.rt.scene.FindObjectsOfType<CrossBomb>().size());
}

// ---- Score ----

TEST(ScoreSession, WonWhenTheMovesRunOutAtTheFirstStarScore) {
  GoalBoard b;
  b.profile->moveCount = 1;
  b.profile->firstStarScore = kLineScore;
  b.profile->thirdStarScore = 1000;
  b.Build(kOneLine);
  b.Play(FieldTarget::Score);
  b.PlayerSwap(2, 2, Side::Bottom);
  ASSERT_EQ(b.session->movesCount(), 0);

  // Judged after a quiet second, then the board is hidden before the page opens.
  b.Step(60);
  EXPECT_EQ(b.session->score(), kLineScore);
  EXPECT_TRUE(b.session->isPlaying);
  EXPECT_EQ(b.ui->currentPage, pages::kField);
  ASSERT_GT(b.StepUntilPage(pages::kYouWin), 0);
  EXPECT_FALSE(b.session->isPlaying);
  EXPECT_FALSE(b.Shown(pages::kNoMoreMoves));
  EXPECT_EQ(b.Sounds("YouWin"), 1);
  EXPECT_EQ(b.Sounds("YouLose"), 0);
  b.Step();
  EXPECT_TRUE(b.BoardRemoved());
  EXPECT_EQ(b.rt.store.GetInt("Complete_4"), 1);
  EXPECT_EQ(b.rt.store.GetInt("Best_Score_4"), kLineScore);
  // The camera went back to the menu view.
  b.Step(120);
  EXPECT_EQ(b.camera->Object().Position(), FieldCamera::kMenuPosition);
}

TEST(ScoreSession, AWinSaysWhetherItBeatTheKeptBest) {
  for (const int kept : {0, kLineScore - 1, kLineScore, 100000}) {
    SCOPED_TRACE(kept);
    GoalBoard b;
    b.profile->moveCount = 1;
    b.profile->firstStarScore = kLineScore;
    if (kept)
      b.rt.store.SetInt("Best_Score_4", kept);
    b.Build(kOneLine);
    b.Play(FieldTarget::Score);
    EXPECT_FALSE(b.session->newBest);
    b.PlayerSwap(2, 2, Side::Bottom);
    ASSERT_GT(b.StepUntilPage(pages::kYouWin), 0);
    EXPECT_EQ(b.session->newBest, kept < kLineScore);
    EXPECT_EQ(b.rt.store.GetInt("Best_Score_4"), std::max(kept, kLineScore));
  }
}

TEST(ScoreSession, OutOfMovesBelowTheFirstStarOffersMoreThenLosesOnContinue) {
  GoalBoard b;
  b.profile->moveCount = 1;
  b.profile->firstStarScore = kLineScore + 1;
  b.profile->thirdStarScore = 1000;
  b.Build(kOneLine);
  b.Play(FieldTarget::Score);
  b.PlayerSwap(2, 2, Side::Bottom);

  ASSERT_GT(b.StepUntilPage(pages::kNoMoreMoves, 200), 0);
  EXPECT_TRUE(b.session->wait);
  EXPECT_TRUE(b.session->isPlaying);
  // Holding has no time limit.
  b.Step(600);
  EXPECT_EQ(b.ui->currentPage, pages::kNoMoreMoves);

  // Five more moves, and play goes on.
  b.session->AddExtraMoves();
  EXPECT_EQ(b.session->movesCount(), 5);
  EXPECT_FALSE(b.session->wait);
  EXPECT_EQ(b.ui->currentPage, pages::kField);
  b.Step(300);
  EXPECT_EQ(b.ui->currentPage, pages::kField);
  EXPECT_TRUE(b.session->isPlaying);

  // The moves are spent without a line; the offer comes again.
  chipfall::PlayWriterForTests::SetMoves(*b.session, 0);
  ASSERT_GT(b.StepUntilPage(pages::kNoMoreMoves, 200), 0);
  b.session->Continue();
  EXPECT_FALSE(b.session->wait);
  ASSERT_GT(b.StepUntilPage(pages::kYouLose), 0);
  EXPECT_FALSE(b.session->isPlaying);
  EXPECT_EQ(b.Sounds("YouLose"), 1);
  EXPECT_TRUE(b.BoardRemoved());
  // A loss stores nothing.
  EXPECT_FALSE(b.rt.store.HasKey("Complete_4"));
  EXPECT_FALSE(b.rt.store.HasKey("Best_Score_4"));

  // The offer's button does nothing once the level is over.
  b.session->AddExtraMoves();
  b.session->AddExtraTime();
  EXPECT_EQ(b.session->movesCount(), 0);
  EXPECT_EQ(b.ui->currentPage, pages::kYouLose);
}

// A 6 x 6 board of five colours with a single move: the 3 at (0, 1) swapped right makes
// a line of 0s up the first column.
const std::vector<std::string> kBigBoard = {
    "443230", "420104", "312313", "044003", "301124", "043040",
};

// The third star score ends the level early; the 20 moves left are burnt in rounds of 6,
// 6, 6 and 2 bombs, one move per 0.1 s, each round set off before the next begins.
TEST(ScoreSession, ThirdStarEndsEarlyAndTheMovesLeftAreBurntInRoundsOfSix) {
  GoalBoard b(8);
  b.profile->moveCount = 21;
  b.profile->chipCount = 5;
  b.profile->firstStarScore = 1;
  b.profile->thirdStarScore = 1;
  b.Build(kBigBoard);
  b.Play(FieldTarget::Score);
  b.PlayerSwap(0, 1, Side::Right);
  ASSERT_EQ(b.session->movesCount(), 20);

  struct Change {
    long frame;
    int moves;
    int bombs;
  };
  std::vector<Change> changes;
  int last = b.session->movesCount();
  int mostBombs = 0;
  const int frames = b.StepUntil(
      [&] {
        mostBombs = std::max(mostBombs, Bombs(b));
        if (b.session->movesCount() != last) {
          last = b.session->movesCount();
          changes.push_back({b.rt.time.frameCount, last, Bombs(b)});
        }
        return b.ui->currentPage == pages::kYouWin;
      },
      6000);
  ASSERT_GT(frames, 0);
  ASSERT_EQ(changes.size(), 20u);
  EXPECT_EQ(changes.back().moves, 0);

  // Rounds: steps of 0.1 s within a round, more than 0.5 s between rounds.
  std::vector<int> rounds{1};
  for (size_t i = 1; i < changes.size(); ++i) {
    const long gap = changes[i].frame - changes[i - 1].frame;
    if (gap > 30) {
      rounds.push_back(1);
    } else {
      EXPECT_GE(gap, 6) << "move " << i;
      EXPECT_LE(gap, 7) << "move " << i;
      ++rounds.back();
    }
  }
  EXPECT_EQ(rounds, (std::vector<int>{6, 6, 6, 2}));
  // Every move of the first round left a bomb on the board, none went off meanwhile.
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(changes[static_cast<size_t>(i)].bombs, i + 1);
  EXPECT_LE(mostBombs, 6);
  EXPECT_TRUE(b.session->FindPowerups().empty());
  EXPECT_EQ(b.rt.store.GetInt("Complete_4"), 1);
  EXPECT_EQ(b.rt.store.GetInt("Best_Score_4"), b.session->score());
}

// The burn sets off power-ups one after another: each waits for a quiet board, then
// 0.1 s. With two on the board the first of the list always goes first.
TEST(CollapseAllPowerups, SetsOffOnePowerUpAtATimeTheFirstOfTwoFirst) {
  for (uint64_t seed : {1u, 2u, 3u, 4u}) {
    GoalBoard b(seed);
    b.Build({
        "S0101",
        "12121",
        "01010",
        "12121",
        "0101S",
    });
    const std::vector<engine::Ref<Chip>> list = b.session->FindPowerups();
    ASSERT_EQ(list.size(), 2u);
    b.session->MatchingCounter(); // not the bombs' birth event any more
    b.session->StartRoutine(b.session->CollapseAllPowerups());
    b.Step();
    ASSERT_TRUE(list[0] && list[0]->destroing) << "seed " << seed;
    ASSERT_FALSE(list[1] && list[1]->destroing) << "seed " << seed;
    long firstQuiet = -1;
    const int frames = b.StepUntil([&] {
      if (firstQuiet < 0 && b.session->CanIWait())
        firstQuiet = b.rt.time.frameCount;
      return !list[1] || list[1]->destroing;
    });
    ASSERT_GT(frames, 0);
    // Not before the first bomb is over and 0.1 s have passed.
    ASSERT_GT(firstQuiet, 0);
    EXPECT_GE(b.rt.time.frameCount - firstQuiet, 6);
    EXPECT_TRUE(b.session->FindPowerups().empty());
  }
}

// ---- Timer ----

TEST(TimerSession, RunsOnTimeAloneStandsStillWhilePausedAndOffersMoreTime) {
  GoalBoard b;
  b.profile->duraction = 2;
  b.profile->firstStarScore = 50;
  b.Build(kOneLine);
  b.Play(FieldTarget::Timer);
  // The first step is taken at once.
  EXPECT_NEAR(b.session->timeLeft(), 1.9f, 1e-4f);
  b.Step(30);
  EXPECT_NEAR(b.session->timeLeft(), 1.4f, 0.05f);

  // Paused: neither the clock nor the goal move.
  b.rt.time.timeScale = 0.0f;
  const float paused = b.session->timeLeft();
  b.Step(600);
  EXPECT_FLOAT_EQ(b.session->timeLeft(), paused);
  b.rt.time.timeScale = 1.0f;

  // Out of time below the first star: after a quiet second the offer comes.
  ASSERT_GT(b.StepUntil([&] { return b.session->timeLeft() <= 0.0f; }, 200), 0);
  const long outAt = b.rt.time.frameCount;
  ASSERT_GT(b.StepUntilPage(pages::kNoMoreTime, 200), 0);
  EXPECT_GE(b.rt.time.frameCount - outAt, 60);
  EXPECT_TRUE(b.session->wait);

  b.session->AddExtraTime();
  EXPECT_GT(b.session->timeLeft(), 14.9f);
  EXPECT_FALSE(b.session->wait);
  EXPECT_EQ(b.ui->currentPage, pages::kField);
  b.Step(120);
  EXPECT_LT(b.session->timeLeft(), 14.0f);
  EXPECT_TRUE(b.session->isPlaying);
}

TEST(TimerSession, NeverEndsBeforeTheTimeIsOutAndWinsWithTheScore) {
  GoalBoard b;
  b.profile->duraction = 3;
  b.profile->firstStarScore = kLineScore;
  b.profile->thirdStarScore = kLineScore;
  b.Build(kOneLine);
  b.Play(FieldTarget::Timer);
  b.PlayerSwap(2, 2, Side::Bottom);
  b.Step(30);
  ASSERT_EQ(b.session->score(), kLineScore);
  // Every star reached, still the clock runs on.
  ASSERT_GT(b.StepUntil([&] { return b.session->timeLeft() <= 0.0f; }, 300), 0);
  EXPECT_GE(b.rt.time.time, 2.9);
  EXPECT_TRUE(b.session->isPlaying);
  ASSERT_GT(b.StepUntilPage(pages::kYouWin), 0);
  EXPECT_FALSE(b.Shown(pages::kNoMoreTime));
  // A Timer level burns no moves.
  EXPECT_EQ(b.session->movesCount(), b.profile->moveCount - 1);
  EXPECT_EQ(b.rt.store.GetInt("Complete_4"), 1);
}

TEST(TimerSession, AScoreReachedDuringTheQuietSecondAfterTheTimeWinsWithoutTheOffer) {
  GoalBoard b;
  b.profile->duraction = 1;
  b.profile->firstStarScore = kLineScore;
  b.Build(kOneLine);
  b.Play(FieldTarget::Timer);
  // The last swap of the level, on the last tenth of a second: its line is only
  // resolved once the clock has run out, while the goal waits for a quiet board.
  ASSERT_GT(b.StepUntil([&] { return b.session->timeLeft() < 0.15f; }, 100), 0);
  b.PlayerSwap(2, 2, Side::Bottom);
  ASSERT_GT(b.StepUntil([&] { return b.session->score() > 0; }, 60), 0);
  EXPECT_LE(b.session->timeLeft(), 0.0f);
  ASSERT_GT(b.StepUntilPage(pages::kYouWin), 0);
  EXPECT_FALSE(b.Shown(pages::kNoMoreTime));
  EXPECT_EQ(b.session->score(), kLineScore);
}

// A minute of play is 600 steps of the clock: the time is out after exactly 60 s,
// not a step later from the float tenths adding up.
TEST(TimerSession, AMinuteEndsOnTheMinute) {
  GoalBoard b;
  b.profile->duraction = 60;
  b.profile->firstStarScore = 0;
  b.Build(kOneLine);
  const double start = b.rt.time.time;
  b.Play(FieldTarget::Timer);
  ASSERT_GT(b.StepUntil([&] { return b.session->timeLeft() <= 0.0f; }, 4000), 0);
  EXPECT_EQ(b.session->timeLeft(), 0.0f);
  EXPECT_NEAR(b.rt.time.time - start, 59.9, 0.05);
  ASSERT_GT(b.StepUntilPage(pages::kYouWin), 0);
}

// ---- Jelly ----

TEST(JellySession, WonWhenTheLastJellyGoesAndTheMovesLeftAreBurnt) {
  GoalBoard b;
  b.profile->moveCount = 3;
  b.profile->firstStarScore = 100000; // the score does not decide a Jelly level
  b.profile->SetJelly(1, 1, 1);       // under the line, profile row 1
  b.Build(kOneLine);
  ASSERT_NE(b.field->GetJelly(1, 1), nullptr);
  b.Play(FieldTarget::Jelly);
  b.Step(120);
  EXPECT_EQ(b.ui->currentPage, pages::kField);
  b.PlayerSwap(2, 2, Side::Bottom);
  int leastMoves = b.session->movesCount();
  ASSERT_EQ(leastMoves, 2);
  ASSERT_GT(b.StepUntil([&] {
    leastMoves = std::min(leastMoves, b.session->movesCount());
    return b.ui->currentPage == pages::kYouWin;
  }),
            0);
  EXPECT_EQ(b.rt.scene.FindObjectOfType<Jelly>(), nullptr);
  EXPECT_EQ(b.session->movesCount(), 0);
  EXPECT_FALSE(b.Shown(pages::kNoMoreMoves));
  EXPECT_EQ(b.rt.store.GetInt("Complete_4"), 1);
}

TEST(JellySession, JellyLeftWhenTheMovesRunOutOffersMovesThenLoses) {
  GoalBoard b;
  b.profile->moveCount = 1;
  b.profile->firstStarScore = 0;
  b.profile->SetJelly(0, 0, 2);
  b.Build(kOneLine);
  b.Play(FieldTarget::Jelly);
  b.PlayerSwap(2, 2, Side::Bottom);
  ASSERT_GT(b.StepUntilPage(pages::kNoMoreMoves, 200), 0);
  b.session->Continue();
  ASSERT_GT(b.StepUntilPage(pages::kYouLose), 0);
  EXPECT_FALSE(b.rt.store.HasKey("Complete_4"));
}

// ---- Progress ----

TEST(WinProgress, KeysAreSavedToTheStoreFileAndALowerScoreKeepsTheBest) {
  const auto file = chipfall::testsupport::TempPath("goal.json");
  std::filesystem::remove(file);
  {
    GoalBoard b;
    b.rt.store.Open(file, &b.rt.log);
    b.rt.store.SetInt("Best_Score_4", 500);
    PlayOneMoveLevel(b);
    b.PlayerSwap(2, 2, Side::Bottom);
    ASSERT_GT(b.StepUntilPage(pages::kYouWin), 0);
  }
  engine::KeyValueStore reread;
  engine::Log log;
  reread.Open(file, &log);
  EXPECT_EQ(reread.GetInt("Complete_4"), 1);
  EXPECT_EQ(reread.GetInt("Best_Score_4"), 500);
  // Nothing but the store itself and its lock file is left beside it: the save went
  // through a rename.
  const std::string lock = file.string() + ".lock";
  for (const auto& entry : std::filesystem::directory_iterator(file.parent_path()))
    if (entry.path() != lock) {
      EXPECT_EQ(entry.path().string().find(file.filename().string() + "."), std::string::npos)
          << entry.path();
    }
  std::filesystem::remove(file);
  std::filesystem::remove(lock);
}

TEST(WinProgress, AHigherScoreReplacesTheBest) {
  GoalBoard b;
  b.rt.store.SetInt("Best_Score_4", 3);
  PlayOneMoveLevel(b);
  b.PlayerSwap(2, 2, Side::Bottom);
  ASSERT_GT(b.StepUntilPage(pages::kYouWin), 0);
  EXPECT_EQ(b.rt.store.GetInt("Best_Score_4"), kLineScore);
}

// ---- Quit and restarts ----

TEST(Quit, StopsTheLevelHidesThePanelsAndReturnsToTheLevelList) {
  GoalBoard b;
  PlayOneMoveLevel(b);
  b.PlayerSwap(2, 2, Side::Bottom);
  b.session->Quit();
  EXPECT_FALSE(b.session->isPlaying);
  // The list is there at once; the board goes once the camera is back.
  EXPECT_EQ(b.ui->currentPage, pages::kLevelList);
  b.Step(30);
  EXPECT_FALSE(b.BoardRemoved()) << "the board is still moving away";
  b.Step(200);
  EXPECT_TRUE(b.BoardRemoved());
  EXPECT_EQ(b.camera->Object().Position(), FieldCamera::kMenuPosition);
  // The goal routine is gone with the rest: no win page ever follows.
  b.Step(600);
  EXPECT_EQ(b.ui->currentPage, pages::kLevelList);
  EXPECT_EQ(b.Sounds("YouWin"), 0);
  EXPECT_FALSE(b.rt.store.HasKey("Complete_4"));
}

TEST(StartSession, ASecondStartLeavesOneGoalRoutine) {
  GoalBoard b;
  PlayOneMoveLevel(b);
  b.session->StartSession(FieldTarget::Score);
  b.PlayerSwap(2, 2, Side::Bottom);
  ASSERT_GT(b.StepUntilPage(pages::kYouWin), 0);
  b.Step(600);
  // One goal routine: one win, one sound.
  EXPECT_EQ(b.Sounds("YouWin"), 1);
}

} // namespace
} // namespace goaltest
