// The parts of a sharded run: written and read back unchanged, merged into the report
// one run makes, and refused, with the file and what is wrong, when they are not the
// parts of one run.
#include "app/bot/bot_parts.hpp"
#include "game/goals/goal_registry.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace chipfall::app {
namespace {

using json = nlohmann::ordered_json;

// Seven plays of a Timer level: wins with seconds left that only a double keeps
// exactly, losses, a target met on a loss, and one broken play (seed 13).
std::vector<PlayResult> SevenPlays() {
  std::vector<PlayResult> plays;
  for (int i = 0; i < 7; ++i) {
    PlayResult p;
    // Plays 1 and 4 are the losses. The wins 0, 2, 3, 5 and 6 get 0, 2, 3, 1 and 2 stars, so a win
    // without stars is covered too.
    p.won = i % 3 != 1;
    p.stars = static_cast<uint8_t>(p.won ? i % 4 : 0);
    p.score = 100 + 37 * i;
    p.frames = 2000 + 11 * i;
    if (p.won)
      p.leftAtWin = 12.300000190734863 + i / 3.0;
    // Play 4 is the loss that still meets its target; play 1 is the loss that meets none.
    p.targetsMet = p.won ? 1 : (i == 4 ? 1 : 0);
    plays.push_back(p);
  }
  return plays;
}

// Seed 13 is play 3, counted from 0, because the run's seeds start at 10.
const BrokenPlay kBroken{13, {"frame 9: a fault"}, "chipfall run t.json --seed 13 --give-up --frames 9"};

// The unsplit run's level, tallied straight from all seven plays. It is the expected side of the
// merge comparison and also the template that PartText cuts its shards from.
LevelReport WholeLevel() {
  LevelReport report;
  report.file = "t.json";
  report.goal = GoalRegistry::Find("Timer");
  report.targets = {{"Timer", 0}};
  report.broken = {kBroken};
  Tally(report, SevenPlays());
  return report;
}

// Policy, number of plays and first seed. The 7 has to agree with the length of SevenPlays and
// with the count PartText gives to ShardPlays.
const BotRunInfo kInfo{"smart", 7, 10};

// Shard k of n of the run above (seeds 10 to 16), as `bot --shard` writes it, with a
// level that did not load after it.
std::string PartText(int k, int n) {
  const PlayRange range = ShardPlays({k, n}, 7);
  const std::vector<PlayResult> all = SevenPlays();
  LevelReport level = WholeLevel();
  level.broken.clear();
  // The broken play goes only into the shard whose seeds include 13. Of three shards, the second
  // starts at play 2 and holds two plays, so its seeds are 12 and 13 and it alone lists the fault.
  if (13 >= 10 + range.first && 13 < 10 + range.first + range.count)
    level.broken = {kBroken};
  BotPart part{"chipfall 1 abc", kInfo, {k, n}, {}};
  part.levels.push_back(
      PartOf(level, "d1", range.first, {all.begin() + range.first, all.begin() + range.first + range.count}));
  // Each shard carries the failed level with no plays, so a merge has to bring it down to a single
  // entry.
  part.levels.push_back(PartOf(FailedLevel("x.json", "x.json: width is missing"), "d2", 0, {}));
  return PartJson(part).dump();
}

// Reads each text under its name, which error messages then use, and merges in the order given.
// MergeParts fills in the run info from the parts. A PartError from either step reaches the
// caller.
std::string Merged(const std::vector<std::pair<std::string, std::string>>& texts) {
  std::vector<std::pair<std::string, BotPart>> parts;
  for (const auto& [name, text] : texts)
    parts.emplace_back(name, ReadPart(text, name));
  BotRunInfo info;
  const std::vector<LevelReport> reports = MergeParts(parts, info);
  return ReportJson(reports, info).dump(2);
}

TEST(BotMerge, ShardsCoverEveryPlayOnce) {
  struct Case {
    int plays, shards;
  };
  for (const Case c : {Case{7, 3}, Case{10, 1}, Case{3, 5}, Case{1000000, 7}}) {
    SCOPED_TRACE(std::to_string(c.plays) + " plays in " + std::to_string(c.shards));
    // The first play not yet covered. Each shard must start exactly there, which rules out both
    // gaps and overlaps; with 3 plays in 5 shards, two of the ranges are empty.
    int next = 0;
    for (int k = 1; k <= c.shards; ++k) {
      const PlayRange range = ShardPlays({k, c.shards}, c.plays);
      EXPECT_EQ(range.first, next);
      // As even as whole plays allow.
      EXPECT_LE(range.count, c.plays / c.shards + 1);
      EXPECT_GE(range.count, c.plays / c.shards);
      next += range.count;
    }
    EXPECT_EQ(next, c.plays);
  }
}

TEST(BotMerge, APartReadsBackAsItWasWritten) {
  const std::string text = PartText(2, 3);
  const BotPart part = ReadPart(text, "p.json");
  // Comparing text with text also proves that the seconds left survive the trip through JSON to
  // the last digit.
  EXPECT_EQ(PartJson(part).dump(), text);
  EXPECT_EQ(part.shard.index, 2);
  ASSERT_EQ(part.levels.size(), 2u);
  const std::vector<PlayResult> all = SevenPlays();
  EXPECT_EQ(part.levels[0].plays, std::vector<PlayResult>(all.begin() + 2, all.begin() + 4));
  EXPECT_EQ(part.levels[1].error, "x.json: width is missing");
}

// Whatever order the parts come in, and however the plays were split, the merged
// report is the one the whole run makes, byte for byte.
TEST(BotMerge, TheMergeIsTheReportOfTheWholeRun) {
  const std::string whole =
      ReportJson({WholeLevel(), FailedLevel("x.json", "x.json: width is missing")}, kInfo).dump(2);
  EXPECT_EQ(Merged({{"c", PartText(3, 3)}, {"a", PartText(1, 3)}, {"b", PartText(2, 3)}}), whole);
  EXPECT_EQ(Merged({{"one", PartText(1, 1)}}), whole);
  std::vector<std::pair<std::string, std::string>> nine;
  // Nine shards for seven plays leave two shards empty, and the parts are handed over last shard
  // first.
  for (int k = 9; k >= 1; --k)
    nine.emplace_back(std::to_string(k) + ".json", PartText(k, 9));
  EXPECT_EQ(Merged(nine), whole);
}

TEST(BotMerge, PartsOfAnotherRunOrDamagedOnesAreRefused) {
  // Changes the second of the three parts "a", "b", "c" (shards 1, 2, 3 of 3).
  using Edit = std::function<void(json&)>;
  const auto text = [](const json& j) { return j.dump(); };
  struct Case {
    const char* what;
    std::function<std::vector<std::pair<std::string, std::string>>()> parts;
    std::string error;
  };
  const auto edited = [&](const Edit& edit) {
    // The edit is captured by copy, because the returned function runs later, in the loop over the
    // cases, when the argument of this call is gone.
    return [edit, text]() {
      json b = json::parse(PartText(2, 3));
      edit(b);
      return std::vector<std::pair<std::string, std::string>>{
          {"a", PartText(1, 3)}, {"b", text(b)}, {"c", PartText(3, 3)}};
    };
  };
  // Each error is the start of the expected message. "b: damaged" means the part contradicts
  // itself, while "b differs from a" means it is sound alone but does not fit the first part.
  // Paths such as levels[0] count from 0, but "level 1" counts from 1. A play's six numbers are
  // won, stars, score, frames, time left and targets met, so {0, 2, ...} is a loss with two stars.
  const Case cases[] = {
      {"another seed", edited([](json& b) { b["seed"] = 11; }), "b differs from a: seed 11, not 10"},
      {"another policy", edited([](json& b) { b["policy"] = "random"; }),
       "b differs from a: policy random, not smart"},
      {"another build", edited([](json& b) { b["build"] = "chipfall 2 def"; }),
       "b differs from a: played by the build chipfall 2 def, not chipfall 1 abc"},
      {"other plays", edited([](json& b) { b["plays"] = 8; }),
       "b: damaged: levels[0] holds plays 2 to 3, not"},
      {"a level changed", edited([](json& b) { b["levels"][0]["digest"] = "d9"; }),
       "b differs from a: level 1 (t.json) has other contents"},
      {"another level", edited([](json& b) { b["levels"][1]["file"] = "y.json"; }),
       "b differs from a: level 2 is y.json, not x.json"},
      {"a level less", edited([](json& b) { b["levels"].erase(1); }), "b differs from a: 1 levels, not 2"},
      {"a play short of a number", edited([](json& b) { b["levels"][0]["plays"][1].erase(5); }),
       "b: damaged: levels[0].plays[1] is not a play's six numbers"},
      {"a loss with stars", edited([](json& b) { b["levels"][0]["plays"][0] = {0, 2, 5, 5, nullptr, 0}; }),
       "b: damaged: levels[0].plays[0][1] is out of range"},
      {"a broken play of another shard", edited([](json& b) { b["levels"][0]["broken"][0]["seed"] = 16; }),
       "b: damaged: levels[0].broken[0].seed is out of range"},
      {"a negative frame count", edited([](json& b) { b["levels"][0]["plays"][0][3] = -1; }),
       "b: damaged: levels[0].plays[0][3] is out of range"},
      {"a goal loaded otherwise", edited([](json& b) {
         // The digest stays the same, so this is told apart from a level with other contents.
         b["levels"][0]["targets"] = {"Timer", "Jelly"};
       }),
       "b differs from a: level 1 (t.json) loaded otherwise"},
      {"a goal unknown here",
       [] {
         // A single part that is the whole run, so no difference from another part can be reported
         // first.
         json a = json::parse(PartText(1, 1));
         a["levels"][0]["goal"] = "Juggle";
         return std::vector<std::pair<std::string, std::string>>{{"a", a.dump()}};
       },
       "a: level t.json has the goal \"Juggle\", which this build does not know"},
      {"a shard outside 1..N", edited([](json& b) {
         b["shard"] = {4, 3};
       }),
       "b: damaged: \"shard\"[0] is out of range"},
      {"cut short",
       [] {
         // Half of the text is no longer valid JSON. The expected message stops at the colon,
         // leaving the parser's own detail open.
         const std::string b = PartText(2, 3);
         return std::vector<std::pair<std::string, std::string>>{
             {"a", PartText(1, 3)}, {"b", b.substr(0, b.size() / 2)}, {"c", PartText(3, 3)}};
       },
       "b: damaged or cut short: "},
      {"not a part",
       [] {
         return std::vector<std::pair<std::string, std::string>>{{"a", R"({"format":2})"}};
       },
       "a: not a partial report of chipfall bot --shard"},
      {"a shard twice",
       [] {
         // Shard 3 is missing here as well, but the duplicate is what gets reported.
         return std::vector<std::pair<std::string, std::string>>{
             {"a", PartText(1, 3)}, {"b", PartText(2, 3)}, {"c", PartText(1, 3)}};
       },
       "a and c are both shard 1 of 3"},
      {"a shard missing",
       [] {
         return std::vector<std::pair<std::string, std::string>>{{"a", PartText(1, 3)},
                                                                 {"b", PartText(2, 3)}};
       },
       "shard 3 of 3 is missing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      // Reading and merging both happen inside the try, so an error from either counts. If nothing
      // is thrown, the failure is recorded and the remaining cases still run.
      Merged(c.parts());
      ADD_FAILURE() << "merged";
    } catch (const PartError& e) {
      EXPECT_EQ(std::string(e.what()).rfind(c.error, 0), 0u) << e.what();
    }
  }
}

} // namespace
} // namespace chipfall::app
