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

// The plays as RunPlays keeps them, play i having seed firstSeed + i.
LevelPlays Kept(const LevelProfile& level, uint64_t firstSeed, const std::vector<PlayOutcome>& plays) {
  LevelPlays kept;
  for (size_t i = 0; i < plays.size(); ++i) {
    kept.plays.push_back(ResultOf(level, plays[i]));
    if (!plays[i].faults.empty())
      kept.broken.emplace_back(firstSeed + i, plays[i]);
  }
  return kept;
}

LevelReport Summary(const std::string& file, const LevelProfile& level, uint64_t firstSeed,
                    const std::vector<PlayOutcome>& plays) {
  return Summarise(file, level, Kept(level, firstSeed, plays));
}

// Ten plays with scores 40, 80, ..., 400; the top three are wins.
std::vector<PlayOutcome> TenPlays() {
  std::vector<PlayOutcome> plays;
  for (int i = 1; i <= 10; ++i)
    plays.push_back(Play(i * 40, i >= 8, i >= 8 ? std::optional<double>(i) : std::nullopt));
  for (PlayOutcome& play : plays)
    play.targetsMet = {play.won};
  // A loss that met the goal at some point still says nothing of what a win leaves.
  plays[0].leftAtGoal = 50;
  plays[4].faults = {"frame 7: something"};
  plays[4].swaps = {"1,2,Top@3"};
  plays[4].frames = 150;
  return plays;
}

TEST(BotReport, SummaryOfPlays) {
  const LevelReport r = Summary("l.json", StarLevel(), 100, TenPlays());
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
  // Left by the ten, best first: 10, 9, 8 and seven losses with nothing (the loss that met
  // the goal once counts nothing either). The best 5 % is the best play, 15 % the best two.
  EXPECT_EQ(r.bestLeft, (std::array<double, 2>{10.0, 9.5}));
  ASSERT_EQ(r.targets.size(), 1u);
  EXPECT_EQ(r.targets[0], (TargetTally{"Score", 3}));
  ASSERT_EQ(r.broken.size(), 1u);
  EXPECT_EQ(r.broken[0].seed, 104u);
  EXPECT_EQ(r.broken[0].replay, "chipfall run l.json --seed 104 --give-up --frames 150 --swap 1,2,Top@3");
}

// Attempts per win are the plays per win, their interval the win rate's turned over.
TEST(BotReport, AttemptsPerWinAndItsInterval) {
  struct Case {
    int wins, plays;
    std::optional<double> mean;
    double low;
    std::optional<double> high;
  };
  const Case cases[] = {
      {5, 10, 2.0, 1.0 / 0.7634, 1.0 / 0.2366},
      {10, 10, 1.0, 1.0, 1.0 / 0.7225},
      // No win: no mean, and the interval has no upper end.
      {0, 10, std::nullopt, 1.0 / 0.2775, std::nullopt},
      {0, 0, std::nullopt, 0.0, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.wins) + "/" + std::to_string(c.plays));
    const auto [low, high] = WinInterval(c.wins, c.plays);
    const AttemptsPerWin a = Attempts(c.wins, c.plays, low, high);
    ASSERT_EQ(a.mean.has_value(), c.mean.has_value());
    if (c.mean) {
      EXPECT_DOUBLE_EQ(*a.mean, *c.mean);
    }
    EXPECT_NEAR(a.low, c.low, 1e-3);
    ASSERT_EQ(a.high.has_value(), c.high.has_value());
    if (c.high) {
      EXPECT_NEAR(*a.high, *c.high, 1e-3);
    }
  }
}

// The best runs: the plays ranked by what they had left at the goal, a loss counting
// nothing; the mean over the best 5 % and 15 % (at least one play).
TEST(BotReport, BestRunsAreRankedByWhatWasLeft) {
  const LevelProfile level = StarLevel();
  // n plays: the first `wins` won with 1, 2, ... moves left (in a shuffled order), the
  // rest lost.
  const auto plays = [](int n, int wins) {
    std::vector<PlayOutcome> out;
    for (int i = 0; i < n; ++i) {
      const int left = (i * 7) % n + 1; // a permutation of 1..n while 7 and n share no factor
      out.push_back(left <= wins ? Play(400, true, left) : Play(10, false, left));
    }
    return out;
  };
  struct Case {
    int plays, wins;
    double top5, top15;
  };
  const Case cases[] = {
      {20, 20, 20.0, 19.0}, // 1 and 3 of 20
      {40, 40, 39.5, 37.5}, // 2 and 6 of 40
      {6, 6, 6.0, 6.0},     // too few for more than one
      {20, 2, 2.0, 1.0},    // 2, 1 and a loss
      {20, 0, 0.0, 0.0},    // nothing left anywhere
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.wins) + " of " + std::to_string(c.plays));
    const LevelReport r = Summary("l.json", level, 1, plays(c.plays, c.wins));
    EXPECT_EQ(r.bestLeft, (std::array<double, 2>{c.top5, c.top15}));
  }
}

// A level of several targets counts each one apart, named as the registry names it,
// in the level's order; the table shows them, a level of one target does not.
TEST(BotReport, EachTargetOfALevelIsCounted) {
  LevelProfile level = StarLevel();
  level.target = FieldTarget::Jelly;
  level.targets = {"Jelly", "Score"};
  std::vector<PlayOutcome> plays = {Play(400, true, 3), Play(50, false), Play(60, false)};
  plays[0].targetsMet = {true, true};
  plays[1].targetsMet = {true, false};
  plays[2].targetsMet = {false, false};
  const LevelReport r = Summary("two.json", level, 1, plays);
  EXPECT_EQ(r.targets, (std::vector<TargetTally>{{"Jelly", 2}, {"Score", 1}}));
  const std::string table = ReportTable({r, Summary("one.json", StarLevel(), 1, plays)});
  EXPECT_NE(table.find("  Jelly 66.7 %, Score 33.3 %  "), std::string::npos) << table;
  const auto json = ReportJson({r}, {"greedy", 3, 1});
  EXPECT_EQ(json["levels"][0]["targets"].dump(),
            R"([{"name":"Jelly","met":2,"metRate":0.6667},{"name":"Score","met":1,"metRate":0.3333}])");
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
      Summary("a-long-level-name.json", StarLevel(), 1, TenPlays()),
      Summary("b.json", timer, 1, {Play(5, false)}),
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
  plays[0].targetsMet = {true};
  const std::vector<LevelReport> reports = {Summary("t.json", timer, 7, plays), FailedLevel("x.json", "bad")};
  const auto json = ReportJson(reports, {"smart", 2, 7});
  EXPECT_EQ(
      json.dump(),
      R"({"format":2,"policy":"smart","plays":2,"seed":7,"levels":[)"
      R"({"file":"t.json","target":"Timer","plays":2,"wins":1,"winRate":0.5,)"
      R"("winRate95":[0.0945,0.9055],"attemptsPerWin":2.0,"attemptsPerWin95":[1.104,10.579],)"
      R"("stars":[1,0,0,1],"score":{"p10":50,"p50":50,"p90":320},)"
      R"("leftAtWin":{"unit":"seconds","p50":12.3},"bestLeft":{"unit":"seconds","top5":12.3,"top15":12.3},)"
      R"("targets":[{"name":"Timer","met":1,"metRate":0.5}],"meanFrames":100.0,"broken":[]},)"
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
