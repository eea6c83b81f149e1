#include "tests/support/run_program.hpp"
#include "tests/support/scenario_run.hpp"

#include "tests/support/temp_path.hpp"
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace chipfall::testing {
namespace {

using json = nlohmann::ordered_json;

// A 5 x 5 level of colour groups with no line, where swapping the top chip of column 2
// down completes 1 1 1 in the top row:
//   11231        11131
//   23145   ->   23245
//   ...
const std::string& kLevel = testsupport::kOneSwapLevel;

// The program's stdout; its stderr is kept apart and not looked at.
using Outcome = testsupport::ProgramRun;
using testsupport::RunProgram;

json RunScript(const std::vector<std::string>& flags) { return testsupport::RunScenarioState(flags); }

int Played(const json& state, const std::string& name) {
  int n = 0;
  for (const auto& s : state["sounds"])
    n += s["name"] == name ? 1 : 0;
  return n;
}

// Every cell holds a chip at rest on its cell.
void ExpectFullAndSettled(const json& state) {
  EXPECT_EQ(state["session"]["gravity"], 0);
  EXPECT_EQ(state["session"]["animate"], 0);
  EXPECT_EQ(state["session"]["matching"], 0);
  ASSERT_EQ(state["cells"].size(), 25u);
  for (const auto& cell : state["cells"]) {
    SCOPED_TRACE(cell["name"].get<std::string>());
    ASSERT_FALSE(cell["chip"].is_null());
    EXPECT_EQ(cell["chip"]["move"], false);
    EXPECT_EQ(cell["chip"]["position"], cell["position"]);
  }
}

TEST(ScriptedRun, OneSwapScoresTheLineAndTheBoardRefills) {
  const Outcome o = RunProgram("run \"" + kLevel + "\" --swap 2,4,Bottom@120 --until-quiet --dump -");
  ASSERT_EQ(o.exitCode, 0) << o.out;
  const json state = json::parse(o.out);
  // Three chips of a line of three, 10 x 1/3 points each, rounded: 3 + 3 + 3.
  EXPECT_EQ(state["session"]["score"], 9);
  EXPECT_EQ(state["session"]["movesCount"], 9);
  EXPECT_EQ(Played(state, "SwapSuccess"), 1);
  EXPECT_EQ(Played(state, "SwapFailed"), 0);
  // The three cleared top-row cells got new chips from their generators.
  EXPECT_EQ(state["created"]["total"], 3);
  EXPECT_EQ(state["created"]["byKind"]["SimpleChip"], 3);
  ExpectFullAndSettled(state);
  // It stopped on a quiet board, long before the cap.
  EXPECT_LT(state["frame"].get<int>(), 1000);
  EXPECT_TRUE(state["log"].empty()) << state["log"].dump();
}

TEST(ScriptedRun, DragThroughThePointerDoesWhatTheSwapDoes) {
  // The documented camera: centred on the board, half height = max((H + 1), (W + 1) x
  // 960 / 540) x 0.35 world units on a 540 x 960 screen. Cell (2, 4) is 1.4 units
  // above the centre.
  const float size = 6.0f * 0.35f * 960.0f / 540.0f;
  const float pixelsPerUnit = 960.0f / (2.0f * size);
  const int x = 270;
  const int y = static_cast<int>(480.0f + 1.4f * pixelsPerUnit + 0.5f);
  const std::string from = std::to_string(x) + "," + std::to_string(y);

  // A finger drags as the mouse does.
  for (const char* flag : {"--drag", "--touch"}) {
    SCOPED_TRACE(flag);
    const json dragged = RunScript(
        {flag, from + "," + std::to_string(x) + "," + std::to_string(y - 100) + "@120+4", "--until-quiet"});
    EXPECT_EQ(dragged["session"]["score"], 9);
    EXPECT_EQ(dragged["session"]["movesCount"], 9);
    EXPECT_EQ(Played(dragged, "SwapSuccess"), 1);
    ExpectFullAndSettled(dragged);

    // 40 pixels is under 5 % of the screen height: no swap at all.
    const json short_ = RunScript(
        {flag, from + "," + std::to_string(x) + "," + std::to_string(y - 40) + "@120+4", "--until-quiet"});
    EXPECT_EQ(short_["session"]["score"], 0);
    EXPECT_EQ(short_["session"]["movesCount"], 10);
    EXPECT_EQ(Played(short_, "SwapSuccess") + Played(short_, "SwapFailed"), 0);
  }
}

TEST(ScriptedRun, SwapWithoutALineGoesBackAndCostsNothing) {
  const json state = RunScript({"--swap", "0,0,Right@120", "--until-quiet"});
  EXPECT_EQ(state["session"]["score"], 0);
  EXPECT_EQ(state["session"]["movesCount"], 10);
  // The build, then the returned swap.
  EXPECT_EQ(state["session"]["eventCount"], 2);
  EXPECT_EQ(Played(state, "SwapFailed"), 1);
  EXPECT_EQ(state["created"]["total"], 0);
  ExpectFullAndSettled(state);
}

TEST(ScriptedRun, UntilQuietRespectsAGivenFrameCapAndWaitsForTheLastInput) {
  const json capped = RunScript({"--swap", "2,4,Bottom@120", "--until-quiet", "--frames", "50"});
  EXPECT_EQ(capped["frame"], 50);
  EXPECT_EQ(capped["session"]["movesCount"], 10); // the swap's frame never came

  // A quiet board does not end the run before a scripted input has had its frame.
  const json late = RunScript({"--swap", "2,4,Bottom@400", "--until-quiet"});
  EXPECT_GT(late["frame"].get<int>(), 400 + 120);
  EXPECT_EQ(late["session"]["score"], 9);
}

TEST(ScriptedRun, SwapOfAnEmptyPlaceIsLogged) {
  const json state = RunScript({"--swap", "7,7,Top@10", "--frames", "20"});
  ASSERT_EQ(state["log"].size(), 1u);
  EXPECT_EQ(state["log"][0]["level"], "warning");
  EXPECT_NE(state["log"][0]["text"].get<std::string>().find("(7, 7) has no chip"), std::string::npos);
}

TEST(ScriptedRun, TwoPowerUpsSwappedLeaveTheCombinationInTheSecondCell) {
  // The same board with a bomb at (1, 2) and a line bomb at (2, 2).
  const std::filesystem::path level = testsupport::TempPath("input_powerups.json");
  std::ofstream(level, std::ios::trunc) << R"({
    "width": 5, "height": 5, "chipCount": 5, "moveCount": 10, "target": "Score",
    "firstStarScore": 100, "secondStarScore": 200, "thirdStarScore": 300,
    "chip":    ["11231", "23145", "34512", "45123", "51234"],
    "powerup": ["00000", "00000", "02100", "00000", "00000"]
  })";
  std::string error;
  auto options = app::ParseCommandLine(app::Command::Run,
                                       {level.string(), "--swap", "1,2,Right@120", "--frames", "135"}, error);
  ASSERT_TRUE(options) << error;
  json state = app::RunScenario(*options).state;
  EXPECT_EQ(state["session"]["movesCount"], 9);
  EXPECT_EQ(Played(state, "SwapSuccess") + Played(state, "SwapFailed"), 0);
  EXPECT_EQ(state["created"]["byKind"]["SimpleCrossMixEffect"], 1);
  const auto at = [&](int x, int y) -> const json& {
    for (const auto& cell : state["cells"])
      if (cell["x"] == x && cell["y"] == y)
        return cell;
    return state["cells"][0];
  };
  EXPECT_EQ(at(2, 2)["chip"]["name"], "SimpleCrossMixEffect");

  // The effect does its work, leaves its cell again, and the board settles full.
  options->untilQuiet = true;
  options->frames.reset();
  state = app::RunScenario(*options).state;
  ExpectFullAndSettled(state);
}

TEST(ScriptedRun, BadValuesAreUsageFaults) {
  const char* bad[][2] = {
      {"--swap", "2,4,Up@1"},       {"--swap", "2,4@1"},       {"--swap", "2,4,Top"},
      {"--swap", "2,4,Top@-1"},     {"--swap", "12,0,Top@1"},  {"--swap", "-1,0,Top@1"},
      {"--swap", "2,4,TopLeft@1"},  {"--swap", "a,4,Top@1"},   {"--swap", "2,4,Top@1@2"},
      {"--drag", "1,2,3@4"},        {"--drag", "1,2,3,4@5+0"}, {"--drag", "1,2,3,x@5"},
      {"--drag", "1,2,3,4@5+601"},  {"--drag", "1,2,3,4@"},    {"--drag", "nan,2,3,4@5"},
      {"--drag", "1,2,3,4@5+2+3"},  {"--touch", "1,2,3@4"},    {"--touch", "1,2,3,4@5+0"},
      {"--until-quiet=1", nullptr},
  };
  for (const auto& words : bad) {
    std::vector<std::string> args{kLevel, words[0]};
    if (words[1])
      args.push_back(words[1]);
    SCOPED_TRACE(args[1] + " " + (words[1] ? words[1] : ""));
    std::string error;
    EXPECT_FALSE(app::ParseCommandLine(app::Command::Run, args, error));
    EXPECT_FALSE(error.empty());
  }
  const Outcome o = RunProgram("run \"" + kLevel + "\" --swap 2,4,Sideways@1");
  EXPECT_EQ(o.exitCode, 2);
}

TEST(ScriptedRun, GoodValuesParse) {
  std::string error;
  const auto options = app::ParseCommandLine(app::Command::Run,
                                             {kLevel, "--swap", "3,0,Left@7", "--swap=1,2,Top@0", "--drag",
                                              "10.5,20,30,-40@5+3", "--drag", "1,2,3,4@9", "--until-quiet"},
                                             error);
  ASSERT_TRUE(options) << error;
  ASSERT_EQ(options->swaps.size(), 2u);
  EXPECT_EQ(options->swaps[0].x, 3);
  EXPECT_EQ(options->swaps[0].y, 0);
  EXPECT_EQ(options->swaps[0].side, Side::Left);
  EXPECT_EQ(options->swaps[0].frame, 7);
  EXPECT_EQ(options->swaps[1].side, Side::Top);
  ASSERT_EQ(options->drags.size(), 2u);
  EXPECT_FLOAT_EQ(options->drags[0].sx, 10.5f);
  EXPECT_FLOAT_EQ(options->drags[0].ey, -40.0f);
  EXPECT_EQ(options->drags[0].frame, 5);
  EXPECT_EQ(options->drags[0].steps, 3);
  EXPECT_EQ(options->drags[1].steps, 5); // the default
  EXPECT_TRUE(options->untilQuiet);
  EXPECT_FALSE(options->frames);
}

} // namespace
} // namespace chipfall::testing
