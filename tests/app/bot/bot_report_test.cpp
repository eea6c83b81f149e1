// The bot's report: the win interval, the percentiles and star counts, the aligned
// table and the JSON a tuning tool reads.
#include "app/bot/bot_report.hpp"
#include "app/bot/progress_bar.hpp"

#include <gtest/gtest.h>

#include <sstream>

namespace chipfall::app {
namespace {

TEST(BotReport, WinIntervalIsWilsons) {
  struct Case {
    int wins, plays;
    double low, high;
  };
  const Case cases[] = {
      {0, 10, 0.0, 0.2775},       {10, 10, 0.7225, 1.0}, {5, 10, 0.2366, 0.7634},
      {180, 200, 0.8506, 0.9344}, {0, 0, 0.0, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.wins) + "/" + std::to_string(c.plays));
    const auto [low, high] = WinInterval(c.wins, c.plays);
    EXPECT_NEAR(low, c.low, 1e-4);
    EXPECT_NEAR(high, c.high, 1e-4);
  }
}

LevelProfile StarLevel() {
  LevelProfile level;
  level.firstStarScore = 100;
  level.secondStarScore = 200;
  level.thirdStarScore = 300;
  return level;
}

PlayOutcome Play(int32_t score, bool won, std::optional<double> left = std::nullopt) {
  PlayOutcome play;
  play.ended = true;
  play.won = won;
  play.score = score;
  play.leftAtGoal = left;
  play.frames = 100;
  return play;
}

// Ten plays with scores 40, 80, ..., 400; the top three are wins.
std::vector<PlayOutcome> TenPlays() {
  std::vector<PlayOutcome> plays;
  for (int i = 1; i <= 10; ++i)
    plays.push_back(Play(i * 40, i >= 8, i >= 8 ? std::optional<double>(i) : std::nullopt));
  // A loss that met the goal at some point still says nothing of what a win leaves.
  plays[0].leftAtGoal = 50;
  plays[4].faults = {"frame 7: something"};
  plays[4].swaps = {"1,2,Top@3"};
  plays[4].frames = 150;
  return plays;
}

TEST(BotReport, SummaryOfPlays) {
  const LevelReport r = Summarise("l.json", StarLevel(), 100, TenPlays());
  EXPECT_EQ(r.plays, 10);
  EXPECT_EQ(r.wins, 3);
  EXPECT_DOUBLE_EQ(r.winRate, 0.3);
  // Wins at 320, 360, 400: all three star scores (300) reached; a loss has no star,
  // whatever its score.
  EXPECT_EQ(r.stars, (std::array<int, 4>{7, 0, 0, 3}));
  // Nearest rank: p10 is the 1st of 10, p50 the 5th, p90 the 9th.
  EXPECT_EQ(r.score, (std::array<int32_t, 3>{40, 200, 360}));
  ASSERT_TRUE(r.leftAtWin);
  EXPECT_EQ(*r.leftAtWin, 9.0);
  EXPECT_DOUBLE_EQ(r.meanFrames, 105.0);
  ASSERT_EQ(r.broken.size(), 1u);
  EXPECT_EQ(r.broken[0].seed, 104u);
  EXPECT_EQ(r.broken[0].replay, "chipfall run l.json --seed 104 --give-up --frames 150 --swap 1,2,Top@3");
}

TEST(BotReport, StarsCountOnlyOnAWin) {
  const LevelProfile level = StarLevel();
  struct Case {
    int32_t score;
    bool won;
    int stars;
  };
  const Case cases[] = {{99, true, 0}, {100, true, 1}, {299, true, 2}, {300, true, 3}, {900, false, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(PlayStars(level, Play(c.score, c.won)), c.stars) << c.score;
}

TEST(BotReport, TableColumnsLineUp) {
  LevelProfile timer = StarLevel();
  timer.target = FieldTarget::Timer;
  const std::vector<LevelReport> reports = {
      Summarise("a-long-level-name.json", StarLevel(), 1, TenPlays()),
      Summarise("b.json", timer, 1, {Play(5, false)}),
      FailedLevel("c.json", "c.json: width is missing"),
  };
  std::istringstream text(ReportTable(reports));
  std::vector<std::string> lines;
  for (std::string line; std::getline(text, line);)
    lines.push_back(line);
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0].rfind("level", 0), 0u);
  // Every row as wide as the header, each column ending where the header's does.
  for (size_t i = 1; i < 3; ++i) {
    EXPECT_EQ(lines[i].size(), lines[0].size()) << lines[i];
    EXPECT_EQ(lines[i].back() == ' ', false);
  }
  EXPECT_EQ(lines[1].find("Score") + 5, lines[0].find("goal") + 4);
  EXPECT_NE(lines[1].find("9 moves"), std::string::npos) << lines[1];
  // No win on the Timer level: nothing left to tell.
  EXPECT_NE(lines[2].find(" -  "), std::string::npos) << lines[2];
  const std::string all = ReportTable(reports);
  EXPECT_NE(all.find("c.json: not played: c.json: width is missing\n"), std::string::npos) << all;
  EXPECT_NE(
      all.find(
          "a-long-level-name.json seed 5 broke the rules:\n  frame 7: something\n  replay: chipfall run"),
      std::string::npos)
      << all;
}

// The whole JSON of a small report: a tool reads these keys, so a change here must be
// deliberate (and docs/bot.md changed with it).
TEST(BotReport, JsonKeepsItsShape) {
  LevelProfile timer = StarLevel();
  timer.target = FieldTarget::Timer;
  std::vector<PlayOutcome> plays = {Play(320, true, 12.300000190734863), Play(50, false)};
  const std::vector<LevelReport> reports = {Summarise("t.json", timer, 7, plays),
                                            FailedLevel("x.json", "bad")};
  const auto json = ReportJson(reports, {"smart", 2, 7});
  EXPECT_EQ(json.dump(),
            R"({"format":1,"policy":"smart","plays":2,"seed":7,"levels":[)"
            R"({"file":"t.json","target":"Timer","plays":2,"wins":1,"winRate":0.5,)"
            R"("winRate95":[0.0945,0.9055],"stars":[1,0,0,1],"score":{"p10":50,"p50":50,"p90":320},)"
            R"("leftAtWin":{"unit":"seconds","p50":12.3},"meanFrames":100.0,"broken":[]},)"
            R"({"file":"x.json","error":"bad"}]})");
}

TEST(BotReport, ProgressLine) {
  struct Case {
    long done, total;
    double seconds;
    const char* line;
  };
  const Case cases[] = {
      {0, 1000, 0.0, "[--------------------] 0/1000 plays"},
      {250, 1000, 10.0, "[#####---------------] 250/1000 plays  25.0/s  ETA 0:30"},
      {999, 1000, 100.0, "[###################-] 999/1000 plays  10.0/s  ETA 0:00"},
      {1000, 1000, 125.0, "[####################] 1000/1000 plays  8.0/s  ETA 0:00"},
      {10, 4000, 5.0, "[--------------------] 10/4000 plays  2.0/s  ETA 33:15"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ProgressLine(c.done, c.total, c.seconds), c.line);
}

} // namespace
} // namespace chipfall::app
