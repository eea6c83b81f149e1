/*
 * Checks the headless run command from its arguments to the state it dumps. Most tests write a
 * level as JSON to a temporary file, hand it to the real program and judge the exit code and the
 * text that comes back; one calls app::RunScenario directly and reads the state from its result.
 * Exit code 2 stands for a faulty command line, 1 for a level that cannot be loaded.
 */
#include "app/scenario.hpp"
#include "tests/support/run_program.hpp"
#include "tests/support/scenario_run.hpp"

#include "tests/support/temp_path.hpp"
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace chipfall::testing {
namespace {

namespace fs = std::filesystem;

using Outcome = testsupport::ProgramRun;

// Runs the real program with stderr folded into the output.
Outcome RunProgram(const std::string& args) {
  // Merging lets the tests search for error messages in out. It also means that a run whose output
  // is parsed as JSON must print nothing to stderr.
  return testsupport::RunProgram(args, testsupport::Stderr::Merged);
}

// The name becomes part of the file name and an existing file is overwritten, so tests that may
// run side by side need different names. The temporary stream closes at the end of its statement,
// so the text is on disk before the program starts.
fs::path WriteLevel(const std::string& name, const std::string& text) {
  const fs::path path = testsupport::TempPath("board_" + name + ".json");
  std::ofstream(path, std::ios::trunc) << text;
  return path;
}

// A small level: a 5 x 4 board with a hole, a blocker, jelly and a wall.
const char* kSmallLevel = R"({
  "width": 5, "height": 4, "chipCount": 5, "moveCount": 12, "target": "Score",
  "firstStarScore": 100, "secondStarScore": 200, "thirdStarScore": 300,
  "slot":  ["#####", "#####", "##.##", "#####"],
  "block": ["00000", "00000", "00000", "01000"],
  "jelly": ["00000", "02000", "00000", "00000"],
  "wallV": [".....", ".....", ".....", "|...."]
})";

TEST(ScenarioRunner, SameSeedGivesTheSameBytes) {
  const fs::path level = WriteLevel("small", kSmallLevel);
  const std::string args = "run \"" + level.string() + "\" --seed 11 --frames 120 --dump -";
  const Outcome a = RunProgram(args);
  const Outcome b = RunProgram(args);
  ASSERT_EQ(a.exitCode, 0) << a.out;
  EXPECT_EQ(a.out, b.out);
  const Outcome other = RunProgram("run \"" + level.string() + "\" --seed 12 --frames 120");
  ASSERT_EQ(other.exitCode, 0);
  EXPECT_NE(a.out, other.out); // the seed does matter

  const auto state = nlohmann::ordered_json::parse(a.out);
  EXPECT_EQ(state["frame"], 120);
  EXPECT_EQ(state["board"]["width"], 5);
  EXPECT_EQ(state["cells"].size(), 19u); // 20 positions, one hole
  // Cells are listed column by column: x comes first in the name and y runs fastest.
  EXPECT_EQ(state["cells"][0]["name"], "Slot_0x0");
  EXPECT_EQ(state["cells"][1]["name"], "Slot_0x1");
  EXPECT_EQ(state["session"]["eventCount"], 1);
  // No swap was asked for, so all 12 moves of the level are left.
  EXPECT_EQ(state["session"]["movesCount"], 12);
}

// With --debug the dump lists the overlay's entries in their showing order; the play
// itself is the same as without.
TEST(ScenarioRunner, DebugRunListsTheOverlaysEntries) {
  // The same warning twice (a swap asked of a cell without a chip) is one entry.
  const std::vector<std::string> flags = {"--frames", "30", "--swap", "9,9,Top@5", "--swap", "9,9,Top@5"};
  // Cell (9, 9) lies outside the board, so both swaps only log a warning. The log keeps the two
  // lines, while the overlay folds them into one entry.
  auto plain = testsupport::RunScenarioState(flags);
  std::vector<std::string> debugFlags = flags;
  debugFlags.push_back("--debug");
  auto debug = testsupport::RunScenarioState(debugFlags);
  EXPECT_FALSE(plain.contains("debug"));
  ASSERT_TRUE(debug.contains("debug"));
  // This must be a copy: the next line erases the original so that the rest can be compared with
  // the plain run.
  const nlohmann::ordered_json entries = debug["debug"];
  debug.erase("debug");
  EXPECT_EQ(debug, plain);

  const std::string warning = "--swap at frame 5: cell (9, 9) has no chip";
  ASSERT_EQ(plain["log"].size(), 2u);
  EXPECT_EQ(plain["log"][0]["text"], warning);
  // Gravity is taken from the plain run, as its value at frame 30 depends on how many chips are
  // still falling.
  const nlohmann::ordered_json expected = {
      {{"name", "Animate"}, {"category", "Session"}, {"value", "0"}},
      {{"name", "Gravity"},
       {"category", "Session"},
       {"value", std::to_string(int(plain["session"]["gravity"]))}},
      {{"name", "Matching"}, {"category", "Session"}, {"value", "0"}},
      {{"name", "FPS"}, {"category", "System"}, {"value", "60"}},
  };
  ASSERT_EQ(entries.size(), 5u) << entries.dump();
  for (size_t i = 0; i < expected.size(); ++i)
    EXPECT_EQ(entries[i], expected[i]) << i;
  EXPECT_EQ(entries[4]["category"], "Warning");
  EXPECT_EQ(entries[4]["value"], warning);
  // A zero here would let the Gravity entry above match without showing a live value.
  EXPECT_NE(plain["session"]["gravity"], 0); // the chips are still flying in
}

TEST(ScenarioRunner, DumpDescribesCellsWithTheirContents) {
  app::CommandOptions options;
  options.level = WriteLevel("contents", R"({
    "width": 3, "height": 3, "chipCount": 5,
    "slot":  ["###", "###", "##."],
    "block": ["000", "020", "000"],
    "jelly": ["100", "000", "000"]
  })");
  options.frames = 200;
  const app::ScenarioResult result = app::RunScenario(options);
  ASSERT_EQ(result.exitCode, 0) << result.error;
  const auto& cells = result.state["cells"];
  // Rows in the level file go from the top down while y counts from the bottom: the hole in the
  // third row is cell (2, 0), and the jelly in the first row is cell (0, 2). That leaves 9 - 1 = 8
  // cells.
  ASSERT_EQ(cells.size(), 8u);
  for (const auto& cell : cells) {
    const int x = cell["x"];
    const int y = cell["y"];
    if (x == 1 && y == 1) {
      EXPECT_EQ(cell["block"], 2);
      EXPECT_FALSE(cell["gravity"]);
      EXPECT_TRUE(cell["chip"].is_null());
    } else if (x == 0 && y == 2) {
      EXPECT_EQ(cell["jelly"], 1);
      // Links hold the neighbour's name, or null at the edge of the board.
      EXPECT_EQ(cell["links"]["Top"], nullptr);
      EXPECT_EQ(cell["links"]["Right"], "Slot_1x2");
    }
  }
}

TEST(ScenarioRunner, UsageFaultsExitWithTwo) {
  // The level itself is valid, so exit code 2 can only come from the arguments.
  const fs::path level = WriteLevel("usage", kSmallLevel);
  std::string file = "\""; // appended: g++ 12 -O3 warns (-Wrestrict) on "\"" + a temporary
  file += level.string();
  file += '"';
  const std::vector<std::string> cases = {"run",
                                          "run " + file + " --bogus",
                                          "run " + file + " --frames",
                                          "run " + file + " --frames -3",
                                          "run " + file + " --seed x",
                                          "run " + file + " " + file};
  for (const std::string& args : cases) {
    SCOPED_TRACE(args);
    const Outcome o = RunProgram(args);
    EXPECT_EQ(o.exitCode, 2) << o.out;
    EXPECT_NE(o.out.find("chipfall run:"), std::string::npos);
  }
}

TEST(ScenarioRunner, BadLevelFileExitsWithOneAndTheLoaderMessage) {
  const fs::path broken = WriteLevel("broken", R"({"width": 40, "height": 4, "chipCount": 5})");
  const Outcome o = RunProgram("run \"" + broken.string() + "\"");
  EXPECT_EQ(o.exitCode, 1);
  // The message has to name the field at fault, here the width of 40.
  EXPECT_NE(o.out.find("width"), std::string::npos) << o.out;
  const Outcome missing = RunProgram("run /nonexistent/level.json");
  EXPECT_EQ(missing.exitCode, 1) << missing.out;
}

TEST(ScenarioRunner, DumpToAFile) {
  const fs::path level = WriteLevel("tofile", kSmallLevel);
  const fs::path out = testsupport::TempPath("board_dump.json");
  // A dump left by an earlier run would otherwise pass for this one's.
  fs::remove(out);
  const Outcome o = RunProgram("run \"" + level.string() + "\" --frames=10 --dump \"" + out.string() + "\"");
  ASSERT_EQ(o.exitCode, 0) << o.out;
  // With stderr merged in, this shows that both streams stayed silent.
  EXPECT_TRUE(o.out.empty());
  std::ifstream in(out);
  const auto state = nlohmann::ordered_json::parse(in);
  EXPECT_EQ(state["frame"], 10);
}

} // namespace
} // namespace chipfall::testing
