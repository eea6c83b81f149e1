#include "app/scenario.hpp"
#include "app/scenario_input.hpp"
#include "engine/render/ui/button.hpp"
#include "engine/runtime.hpp"
#include "game/boosters/booster_button.hpp"
#include "game/ui/ui_server.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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
  // Frame 0 too: its press waits for the bar and then warns with the frame it was given.
  for (const long frame : {0L, 30L}) {
    SCOPED_TRACE(frame);
    app::CommandOptions o = Level("04-against-the-clock.json");
    o.boosters = {{"Switch", frame}};
    o.frames = 60;
    const app::ScenarioResult result = app::RunScenario(o);
    ASSERT_EQ(result.state["log"].size(), 1u);
    EXPECT_EQ(result.state["log"][0]["text"],
              "--booster at frame " + std::to_string(frame) + ": the button \"Switch\" is not shown");
    EXPECT_EQ(result.state["boosters"]["page"], nullptr);
  }
}

// A press before the first frame, when the page controller has no pages yet and the bar
// is not up, is taken once the bar is up: the run is the one pressed at frame 1, and the
// booster does its work (its page opens, it reports its use, the chips it makes).
TEST(BoosterScript, APressAtFrameZeroActsAsOneAtFrameOne) {
  struct Case {
    const char* name;
    std::vector<app::ScriptedTap> taps;
    std::vector<app::ScriptedSwap> swaps;
    nlohmann::ordered_json page; // open at frame 60
    nlohmann::ordered_json created;
  };
  const std::vector<Case> cases{
      {"Cut", {{1, 1, 100}}, {}, "BoosterCut", {{"SimpleChip", 1}}},
      {"Finger", {{1, 1, 100}}, {}, "BoosterFinger", {{"SimpleBomb", 1}}},
      {"FreeBombs", {}, {}, nullptr, {{"ColorBomb", 1}, {"CrossBomb", 2}, {"SimpleBomb", 3}}},
      {"Shake", {}, {}, nullptr, nlohmann::ordered_json::object()},
      {"Switch", {}, {{0, 0, Side::Right, 130}}, "BoosterSwitch", nlohmann::ordered_json::object()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    app::CommandOptions o = Level("06-little-box.json");
    o.boosters = {{c.name, 0}};
    o.frames = 60;
    const app::ScenarioResult open = app::RunScenario(o);
    ASSERT_EQ(open.exitCode, 0) << open.error;
    EXPECT_EQ(open.state["boosters"]["page"], c.page);
    EXPECT_EQ(open.state["log"], nlohmann::ordered_json::array());

    o.frames.reset();
    o.untilQuiet = true;
    o.taps = c.taps;
    o.swaps = c.swaps;
    const app::ScenarioResult atZero = app::RunScenario(o);
    o.boosters = {{c.name, 1}};
    const app::ScenarioResult atOne = app::RunScenario(o);
    EXPECT_EQ(atZero.state, atOne.state);
    // The board's build is the first play event, the booster's use the second.
    EXPECT_EQ(atZero.state["session"]["eventCount"], 2);
    EXPECT_EQ(atZero.state["created"]["byKind"], c.created);
    EXPECT_EQ(atZero.state["boosters"]["page"], nullptr);
  }
}

// A scripted click whose button throws (here a page the controller lacks) is an error in
// the log, as the engine logs a player's press that throws within a frame; it does not
// end the program.
TEST(BoosterScript, AClickThatThrowsIsAnErrorInTheLog) {
  engine::Runtime runtime;
  runtime.log.SetEcho(false);
  engine::SceneObject* ui = runtime.scene.CreateObject("UI");
  auto* server = ui->AddComponent<UIServer>();
  server->defaultPage = "Field";
  server->pages = {{"Field", {}}};
  engine::SceneObject* cut = runtime.scene.CreateObject("Cut", ui);
  cut->AddComponent<engine::Button>();
  cut->AddComponent<BoosterButton>()->value = "BoosterCut";
  runtime.Step();

  const app::ScriptedInput script({}, {}, {}, {{"Cut", 0}});
  const engine::LogCapture log(runtime.log);
  EXPECT_NO_THROW(script.PressBoosters(1));
  ASSERT_EQ(log.Entries().size(), 1u);
  EXPECT_EQ(log.Entries()[0].level, engine::LogLevel::Error);
  EXPECT_EQ(log.Entries()[0].text, "--booster at frame 0: the button \"Cut\" failed: no page \"BoosterCut\"");
  EXPECT_EQ(server->currentPage, "Field");
}

} // namespace
} // namespace chipfall::testing
