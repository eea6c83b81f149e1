// A level ends once and for good: once no move can ever be made no swap is taken and the
// goal judges the level at once; after the win or lose page nothing plays on; a level
// with hundreds of moves left ends in bounded time; and the bot ends every play of the
// format's edge levels.
#include "app/bot/headless_play.hpp"
#include "app/bot/policies.hpp"
#include "app/scenario.hpp"
#include "content/level_file.hpp"
#include "engine/core/log.hpp"
#include "engine/runtime.hpp"
#include "game/board/field_assistant.hpp"
#include "game/board/slot.hpp"
#include "game/input/animation_assistant.hpp"
#include "game/session/session_assistant.hpp"
#include "tests/support/play_writer.hpp"
#include "tests/support/step_until.hpp"

#include <gtest/gtest.h>

#include <string>

namespace chipfall {
namespace {

LevelProfile Edge(const std::string& name) {
  return content::LoadLevelFile(std::string(CHIPFALL_SOURCE_DIR) + "/tests/fixtures/edge/" + name + ".json");
}

using testsupport::StepUntil;

int LevelEnds(const engine::LogCapture& log) {
  int n = 0;
  for (const engine::LogEntry& e : log.Entries())
    n += e.text.find("no colours give this board a move") != std::string::npos;
  return n;
}

TEST(LevelEnd, OnceNoMoveCanBeMadeNoSwapIsTakenAndTheClockLevelIsJudged) {
  // Three cells in a column never hold a move: the shuffle gives up.
  engine::Runtime runtime(3);
  const engine::LogCapture log(runtime.log);
  app::StartRunnerLevel(runtime, Edge("column-of-three-timer"));
  SessionAssistant& session = *SessionAssistant::main.Get();
  // The goal is met already, so the level is won once judged.
  PlayWriterForTests::SetScore(session, 150);
  ASSERT_GT(StepUntil(
                runtime, [&] { return session.play().Stuck(); }, 600),
            0);
  ASSERT_GT(StepUntil(
                runtime, [&] { return session.isPlaying && session.CanIWait(); }, 120),
            0);
  const float clock = session.timeLeft();

  Slot* bottom = FieldAssistant::main->GetSlot(0, 0);
  ASSERT_TRUE(bottom && bottom->GetChip());
  AnimationAssistant::RequestSwap(*bottom->GetChip(), Side::Top);
  EXPECT_FALSE(AnimationAssistant::main->swaping()) << "a swap was taken after the end was decided";

  ASSERT_GT(StepUntil(
                runtime, [&] { return session.play().Ended(); }, 600),
            0);
  EXPECT_EQ(session.play().Events().back().kind, PlayEventKind::LevelWon);
  EXPECT_LE(session.timeLeft(), clock) << "the clock ran on after the end was decided";
  EXPECT_EQ(LevelEnds(log), 1);
}

TEST(LevelEnd, AfterTheEndPageNothingPlaysOn) {
  engine::Runtime runtime(5);
  const engine::LogCapture log(runtime.log);
  app::StartRunnerLevel(runtime, Edge("isolated-cells"));
  SessionAssistant& session = *SessionAssistant::main.Get();
  ASSERT_GT(StepUntil(
                runtime, [&] { return session.play().Ended(); }, 900),
            0);
  EXPECT_EQ(session.play().Events().back().kind, PlayEventKind::LevelLost);
  // Something happens on the ended level, as the last blast of a burn may make an event
  // after the page: its shuffle and hint must not wake up.
  session.MatchingCounter();
  StepUntil(
      runtime, [] { return false; }, 600);
  EXPECT_FALSE(session.isPlaying);
  EXPECT_EQ(LevelEnds(log), 1);
}

TEST(LevelEnd, HundredsOfMovesLeftEndInBoundedTime) {
  const LevelProfile level = Edge("999-moves");
  const auto player = app::MakeBotPlayer(app::Policy::Greedy, level, 1);
  const app::PlayOutcome play = app::PlayHeadless(level, 1, *player);
  ASSERT_TRUE(play.faults.empty()) << play.faults.front();
  EXPECT_TRUE(play.won);
  EXPECT_EQ(play.movesCount, 0);
  // The moves past the burn's limit score at once.
  ASSERT_TRUE(play.leftAtGoal);
  const int unburnt = static_cast<int>(*play.leftAtGoal) - SessionAssistant::burnLimit;
  EXPECT_GE(play.score, unburnt * SessionAssistant::pointsPerUnburntMove);
}

class EdgeLevel : public testing::TestWithParam<const char*> {};

TEST_P(EdgeLevel, TheBotEndsEveryPlay) {
  const LevelProfile level = Edge(GetParam());
  for (const uint64_t seed : {1u, 2u}) {
    const auto player = app::MakeBotPlayer(app::Policy::Greedy, level, seed);
    const app::PlayOutcome play = app::PlayHeadless(level, seed, *player);
    EXPECT_TRUE(play.ended) << "seed " << seed;
    EXPECT_TRUE(play.faults.empty()) << "seed " << seed << ": " << play.faults.front();
  }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, EdgeLevel,
                         testing::Values("1x1", "12x1", "1x12-timer", "12x12-three-colours",
                                         "column-of-three-jelly", "column-of-three-timer", "isolated-cells",
                                         "isolated-cells-timer", "two-bombs-no-refill", "walls-everywhere"));

} // namespace
} // namespace chipfall
