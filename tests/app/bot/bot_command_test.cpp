// `chipfall bot` as a person runs it: the table, the JSON, bad level files and bad
// flags, and a report that does not depend on --jobs.
#include "tests/support/run_program.hpp"
#include "tests/support/temp_path.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace chipfall::testing {
namespace {

using testsupport::RunProgram;

const std::string kSource = CHIPFALL_SOURCE_DIR;
const std::string kLittleBox = kSource + "/content/levels/06-little-box.json";
const std::string kCannotWin = kSource + "/tests/fixtures/bot-cannot-win.json";

std::string Read(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The words of the table's row for a level file.
std::vector<std::string> Row(const std::string& table, const std::string& file) {
  std::istringstream lines(table);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind(file + " ", 0) == 0) {
      std::istringstream words(line);
      return {std::istream_iterator<std::string>(words), {}};
    }
  return {};
}

TEST(BotCommand, PrintsTheTableAndStaysSilentOffATerminal) {
  const auto run = RunProgram("bot " + kLittleBox + " " + kCannotWin + " --plays 3 --jobs 2 --policy smart");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  // The progress bar is for a terminal only; the test's stderr is a pipe.
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out.rfind("level ", 0), 0u) << run.out;
  // file, goal, plays, wins, win %, interval, tries/win, stars, scores, left at win, best
  // runs' left, targets met, frames, broken
  const std::vector<std::string> box = Row(run.out, kLittleBox);
  ASSERT_EQ(box.size(), 16u) << run.out; // "8 moves" and "11.0/9.5 moves" are two words each
  EXPECT_EQ(box[1], "Score");
  EXPECT_EQ(box[2], "3");
  EXPECT_EQ(box.back(), "0");
  const std::vector<std::string> lost = Row(run.out, kCannotWin);
  ASSERT_EQ(lost.size(), 15u) << run.out;
  EXPECT_EQ(lost[3], "0");
  EXPECT_EQ(lost[4], "0.0");
  EXPECT_EQ(lost[6], "-"); // no win: no attempts per win
  EXPECT_EQ(lost[7], "3/0/0/0");
  EXPECT_EQ(lost[9], "-");
  EXPECT_EQ(lost[10], "0.0/0.0"); // a loss leaves nothing, even in the best runs
}

// On a terminal the bar counts the plays; `script` gives the program one.
TEST(BotCommand, ShowsProgressOnATerminal) {
  if (std::system("command -v script >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "no script(1) to make a terminal";
  const std::string bot =
      std::string("'\"") + CHIPFALL_BINARY + "\" bot " + kCannotWin + " --plays 2 --jobs 1'";
  FILE* pipe = popen(("script -qec " + bot + " /dev/null").c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string out;
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
    out.append(buffer, n);
  EXPECT_EQ(pclose(pipe), 0) << out;
  EXPECT_NE(out.find("\r[####################] 2/2 plays"), std::string::npos) << out;
}

TEST(BotCommand, TheJsonIsTheSameWithOneOrFourThreads) {
  const std::string args = "bot " + kLittleBox + " " + kCannotWin + " --plays 4 --seed 9 --json - --jobs ";
  const auto one = RunProgram(args + "1");
  const auto four = RunProgram(args + "4");
  ASSERT_EQ(one.exitCode, 0) << one.err;
  ASSERT_EQ(four.exitCode, 0) << four.err;
  EXPECT_EQ(one.out, four.out);
  // With --json - the JSON is all of standard output.
  const auto report = nlohmann::json::parse(one.out);
  EXPECT_EQ(report["seed"], 9);
  ASSERT_EQ(report["levels"].size(), 2u);
  EXPECT_EQ(report["levels"][1]["wins"], 0);
  EXPECT_EQ(report["levels"][1]["stars"], nlohmann::json::array({4, 0, 0, 0}));
}

// A level that does not load is reported with the loader's message; the others are
// still played, their replays written, and the exit code says something failed.
TEST(BotCommand, ABadLevelFileFailsAloneAndTheRestIsPlayed) {
  const std::filesystem::path bad = testsupport::TempPath("bot-bad-level.json");
  std::ofstream(bad) << R"({"width": 5})";
  const std::filesystem::path replays = testsupport::TempPath("bot-replays");
  const std::filesystem::path json = testsupport::TempPath("bot-report.json");
  const auto run = RunProgram("bot " + bad.string() + " " + kCannotWin + " --plays 2 --seed 5 --replay " +
                              replays.string() + " --json " + json.string());
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("chipfall bot: " + bad.string() + ": "), std::string::npos) << run.err;
  EXPECT_NE(run.out.find(bad.string() + ": not played: "), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("bot-cannot-win.json"), std::string::npos) << run.out;
  const auto report = nlohmann::json::parse(Read(json));
  EXPECT_TRUE(report["levels"][0].contains("error"));
  EXPECT_EQ(report["levels"][1]["plays"], 2);
  const std::string replay = Read(replays / "bot-cannot-win-6.txt");
  EXPECT_EQ(replay.rfind("chipfall run " + kCannotWin + " --seed 6 --give-up --frames ", 0), 0u) << replay;
  std::filesystem::remove_all(replays);
}

TEST(BotCommand, BadFlagsExitTwoWithTheUsage) {
  const std::string level = "bot " + kLittleBox;
  const std::string cases[] = {
      "bot",                           // no level
      level + " --plays 0",            // below the range
      level + " --jobs 257",           // above it
      level + " --policy clever",      // no such policy
      level + " --json=",              // no file
      level + " --frames 10",          // the runner's flag
      level + " --give-up",            // the runner's too: the bot always gives up
      level + " --shard 0/3 --json -", // shards count from 1
      level + " --shard 4/3 --json -", // ... to N
      level + " --shard 1/0 --json -",
      level + " --shard 2 --json -",
      level + " --shard 1/2", // a partial report needs a place
  };
  for (const std::string& args : cases) {
    SCOPED_TRACE(args);
    const auto run = RunProgram(args);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("usage: chipfall bot LEVEL.json... [FLAG]..."), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
  }
}

// The parts of three shards, merged in any order, give the report of the run that played
// them all: the JSON and the table, byte for byte.
TEST(BotCommand, ShardsMergeIntoTheReportOfOneRun) {
  const std::filesystem::path dir = testsupport::TempPath("bot-shards");
  std::filesystem::create_directories(dir);
  const std::string run = "bot " + kLittleBox + " " + kCannotWin + " --plays 7 --seed 3 --policy smart";
  const auto whole = RunProgram(run + " --json " + (dir / "whole.json").string());
  ASSERT_EQ(whole.exitCode, 0) << whole.err;
  std::string parts;
  for (const char* k : {"3", "1", "2"}) {
    const std::string part = (dir / (std::string(k) + ".json")).string();
    const auto shard = RunProgram(run + " --jobs 2 --shard " + k + "/3 --json " + part);
    ASSERT_EQ(shard.exitCode, 0) << shard.err;
    EXPECT_EQ(shard.out, ""); // a shard's own table would mislead
    parts += " " + part;
  }
  const auto merged = RunProgram("bot merge" + parts + " --json " + (dir / "merged.json").string());
  ASSERT_EQ(merged.exitCode, 0) << merged.err;
  EXPECT_EQ(merged.out, whole.out);
  EXPECT_EQ(Read(dir / "merged.json"), Read(dir / "whole.json"));

  // A damaged part: the message names it, nothing is written, exit 2.
  const std::string cut = Read(dir / "2.json");
  std::ofstream(dir / "2.json", std::ios::trunc) << cut.substr(0, cut.size() - 40);
  const auto refused = RunProgram("bot merge" + parts + " --json " + (dir / "none.json").string());
  EXPECT_EQ(refused.exitCode, 2);
  EXPECT_EQ(
      refused.err.rfind("chipfall bot merge: " + (dir / "2.json").string() + ": damaged or cut short: ", 0),
      0u)
      << refused.err;
  EXPECT_EQ(refused.out, "");
  EXPECT_FALSE(std::filesystem::exists(dir / "none.json"));
  std::filesystem::remove_all(dir);
}

TEST(BotCommand, MergeWithoutPartsOrWithABadFlagExitsTwo) {
  const std::string missing = testsupport::TempPath("bot-no-such-part.json").string();
  struct Case {
    std::string args, error;
  };
  const Case cases[] = {
      {"bot merge", "chipfall bot merge: no part given\nusage: chipfall bot merge PART.json..."},
      {"bot merge a.json --plays 3", "chipfall bot merge: '--plays' is not a flag of chipfall bot merge\n"},
      {"bot merge a.json --json=", "chipfall bot merge: --json needs a file name or '-'\n"},
      {"bot merge " + missing, "chipfall bot merge: " + missing + ": cannot be read\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const auto run = RunProgram(c.args);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err.rfind(c.error, 0), 0u) << run.err;
    EXPECT_EQ(run.out, "");
  }
}

} // namespace
} // namespace chipfall::testing
