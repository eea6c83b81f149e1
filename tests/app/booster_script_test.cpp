#include "app/scenario.hpp"

#include <gtest/gtest.h>

#include <string>

namespace chipfall::testing {
namespace {

app::CommandOptions Level(const std::string& file) {
  app::CommandOptions o;
  o.level = std::string(CHIPFALL_TESTS_ROOT) + "/content/levels/" + file;
  return o;
}

int Played(const nlohmann::ordered_json& state, const std::string& sound) {
  int n = 0;
  for (const auto& s : state["sounds"])
    n += s["name"] == sound;
  return n;
}

// The runner presses the bar's buttons and taps cells through the pointer, as a player
// would; the dump tells which page is open.
TEST(BoosterScript, APagePressedThenATapOnACell) {
  app::CommandOptions o = Level("06-little-box.json");
  o.boosters = {{"Finger", 100}};
  o.taps = {{1, 1, 120}};
  o.frames = 110;
  app::ScenarioResult open = app::RunScenario(o);
  ASSERT_EQ(open.exitCode, 0) << open.error;
  EXPECT_EQ(open.state["boosters"]["page"], "BoosterFinger");
  EXPECT_EQ(open.state["boosters"]["bar"],
            nlohmann::ordered_json::array({"Cut", "Finger", "FreeBombs", "Shake", "Switch"}));

  o.frames.reset();
  o.untilQuiet = true;
  const app::ScenarioResult done = app::RunScenario(o);
  EXPECT_EQ(done.state["boosters"]["page"], nullptr);
  EXPECT_EQ(done.state["created"]["byKind"]["SimpleBomb"], 1);
  EXPECT_EQ(done.state["session"]["eventCount"], 2);
  EXPECT_EQ(done.state["session"]["movesCount"], 15);
  EXPECT_EQ(Played(done.state, "CreateBomb"), Played(open.state, "CreateBomb") + 1);
  // The tap's release is the last input: the run rests two seconds after it.
  EXPECT_GE(done.state["frame"].get<int>(), 121 + 121);
}

TEST(BoosterScript, SwitchKeepsASwapWithoutALineWithItsSound) {
  app::CommandOptions o = Level("06-little-box.json");
  o.untilQuiet = true;
  o.swaps = {{0, 0, Side::Right, 130}};
  const app::ScenarioResult plain = app::RunScenario(o);
  o.boosters = {{"Switch", 100}};
  const app::ScenarioResult switched = app::RunScenario(o);
  EXPECT_EQ(Played(plain.state, "SwapFailed"), 1);
  EXPECT_EQ(Played(switched.state, "SwapFailed"), 0);
  EXPECT_EQ(Played(switched.state, "SwapSuccess"), 1);
  EXPECT_EQ(switched.state["session"]["movesCount"], plain.state["session"]["movesCount"]);
  EXPECT_NE(switched.state["cells"][0]["chip"]["name"], plain.state["cells"][0]["chip"]["name"]);
}

TEST(BoosterScript, AButtonTheGoalHidesIsAWarningAndNothingElse) {
  app::CommandOptions o = Level("04-against-the-clock.json");
  o.boosters = {{"Switch", 30}};
  o.frames = 60;
  const app::ScenarioResult result = app::RunScenario(o);
  ASSERT_EQ(result.state["log"].size(), 1u);
  EXPECT_EQ(result.state["log"][0]["text"], "--booster at frame 30: the button \"Switch\" is not shown");
  EXPECT_EQ(result.state["boosters"]["page"], nullptr);
}

} // namespace
} // namespace chipfall::testing
