// A Drop level in play: an item brought down leaves at its exit at once, even in a
// cascade; blasts, combinations, boosters and the shuffle leave it whole where it is;
// the bot brings the items down and the runner repeats its play.
#include "app/bot/headless_play.hpp"
#include "app/bot/policies.hpp"
#include "app/scenario.hpp"
#include "content/level_file.hpp"
#include "engine/runtime.hpp"
#include "game/board/chip.hpp"
#include "game/board/field_assistant.hpp"
#include "game/board/slot.hpp"
#include "game/goals/drop_goal.hpp"
#include "game/goals/goal_registry.hpp"
#include "game/input/animation_assistant.hpp"
#include "game/session/session_assistant.hpp"
#include "tests/support/scenario_run.hpp"
#include "tests/support/step_until.hpp"
#include "tests/support/temp_path.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace chipfall {
namespace {

using json = nlohmann::ordered_json;

// The name is given without its folder or its ending.
std::string Fixture(const std::string& name) {
  return std::string(CHIPFALL_SOURCE_DIR) + "/tests/fixtures/" + name + ".json";
}

using testsupport::RunState;
using testsupport::StepUntil;

// The cells of the dump holding an item, as "x,y".
std::vector<std::string> ItemCells(const json& state) {
  std::vector<std::string> cells;
  // The null test has to come first, since looking up a key in a null value of a const json
  // throws. The result keeps the order of the dump's cells.
  for (const auto& cell : state["cells"])
    if (!cell["chip"].is_null() && cell["chip"]["chipType"] == "DropItem")
      cells.push_back(std::to_string(cell["x"].get<int>()) + "," + std::to_string(cell["y"].get<int>()));
  return cells;
}

// The dump's exit cells, as "x,y".
std::vector<std::string> ExitCells(const json& state) {
  std::vector<std::string> cells;
  // A cell without an "exit" key counts as no exit.
  for (const auto& cell : state["cells"])
    if (cell.value("exit", false))
      cells.push_back(std::to_string(cell["x"].get<int>()) + "," + std::to_string(cell["y"].get<int>()));
  return cells;
}

// The colours of the dump's chips, cell by cell.
std::vector<int> Colours(const json& state) {
  std::vector<int> colours;
  // An empty cell gives -2 instead of being skipped, so the lists of two dumps of one board line
  // up cell by cell.
  for (const auto& cell : state["cells"])
    colours.push_back(cell["chip"].is_null() ? -2 : cell["chip"]["id"].get<int>());
  return colours;
}

// The goal is asked about hand-made plays, without running a board. With the fixture's two items
// to bring down, one gone leaves 2 - 1 = 1, which is close but not passed; two gone leave 0, and
// close holds then as well.
TEST(DropPlay, TheGoalCountsTheItemsThatLeftTheBoard) {
  struct Case {
    int left; // items that left the board
    int itemsLeft;
    bool passed;
    bool close;
  };
  const Goal* drop = GoalRegistry::Find("Drop");
  ASSERT_NE(drop, nullptr);
  engine::Runtime runtime(1);
  auto level = std::make_shared<LevelProfile>(content::LoadLevelFile(Fixture("drop-cascade")));
  for (const Case& c : std::vector<Case>{{0, 2, false, false}, {1, 1, false, true}, {2, 0, true, true}}) {
    SCOPED_TRACE(c.left);
    // A fresh play per case starts with an empty record, so the items that left in one case do not
    // add to the next.
    Play play(level, {drop}, Budget(BudgetKind::Moves, 10, 0.0f));
    // An item that entered must not count towards the goal; with c.left at 0 this event stands
    // alone and both items are still owed.
    play.Record(PlayEventKind::ItemEntered, 0, 0);
    for (int i = 0; i < c.left; ++i)
      play.Record(PlayEventKind::ItemLeft, 0, 0);
    EXPECT_EQ(ItemsLeft(play), c.itemsLeft);
    EXPECT_EQ(drop->Passed(play, runtime.scene), c.passed);
    EXPECT_EQ(drop->Completed(play, runtime.scene), c.passed);
    EXPECT_EQ(drop->Close(play, runtime.scene), c.close);
  }
}

TEST(DropPlay, AnItemLeavesAtItsExitInTheCascadeThatBringsItThereAndCountsOnce) {
  // The swap lines up the three chips under the item, which falls onto the exit.
  engine::Runtime runtime(1);
  app::StartRunnerLevel(runtime, content::LoadLevelFile(Fixture("drop-cascade")));
  SessionAssistant& session = *SessionAssistant::main.Get();
  // The swap is requested once the level is playing and the session can wait, within 120 steps at
  // most.
  ASSERT_GT(StepUntil(
                runtime, [&] { return session.isPlaying && session.CanIWait(); }, 120),
            0);
  Slot* corner = FieldAssistant::main->GetSlot(0, 0);
  ASSERT_TRUE(corner && corner->GetChip());
  // The chip at (0, 0) trades places with the one at (1, 0), which is the exit cell. On the board
  // y counts from the bottom, unlike the rows of a level file.
  AnimationAssistant::RequestSwap(*corner->GetChip(), Side::Right);
  // Counts afresh from the play's events on every call, so the same lambda serves as the stop
  // condition here and as the check after the board has settled.
  const auto left = [&] {
    const auto& events = session.play().Events();
    return std::count_if(events.begin(), events.end(),
                         [](const PlayEvent& e) { return e.kind == PlayEventKind::ItemLeft; });
  };
  ASSERT_GT(StepUntil(
                runtime, [&] { return left() > 0; }, 240),
            0);
  // This must be read right where the stepping stopped. A few more steps could let the chips land,
  // and the test could no longer tell leaving at once from leaving after the cascade.
  EXPECT_GT(session.gravity(), 0) << "the item should leave while the chips behind it still fall";
  EXPECT_EQ(ItemsLeft(session.play()), 1);

  // The condition is false every time, so this runs through its 240 steps and gives the cascade
  // time to finish.
  StepUntil(
      runtime, [] { return false; }, 240);
  // Still one: neither the rest of the cascade nor the refilled exit cell may count the item a
  // second time.
  EXPECT_EQ(left(), 1);
  const Chip* exitChip = FieldAssistant::main->GetSlot(1, 0)->GetChip();
  ASSERT_NE(exitChip, nullptr) << "the exit cell is filled again";
  EXPECT_EQ(exitChip->chipType, ChipType::SimpleChip);
  EXPECT_EQ(session.movesCount(), 9);
  // The second item is due only after dropEvery (5) moves.
  const auto chips = runtime.scene.FindObjectsOfType<Chip>();
  EXPECT_EQ(std::count_if(chips.begin(), chips.end(),
                          [](const Chip* c) { return c->chipType == ChipType::DropItem; }),
            0);
}

// A blast beside the item must neither remove it nor count it as brought down. The level is the
// fixture with its power-ups replaced, saved to a file because the runner is given a path.
TEST(DropPlay, BlastsAndCombinationsLeaveTheItemWholeAndUnscored) {
  struct Case {
    const char* name;
    std::vector<std::string> powerup; // the fixture's board with these power-ups
    std::string swap;
  };
  // The item stands at (1, 2), above (1, 1).
  const std::vector<Case> cases = {
      {"a bomb under it set off by a line", {"0000", "0000", "0200", "0000"}, "2,1,Right@60"},
      {"a line bomb under it", {"0000", "0000", "0100", "0000"}, "2,1,Right@60"},
      {"a colour bomb combined with a bomb under it", {"0000", "0000", "0230", "0000"}, "1,1,Right@60"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LevelProfile level = content::LoadLevelFile(Fixture("drop-blast"));
    // Every cell is written, zeros included, so the fixture's own power-ups do not remain. Here y
    // is the row in the file, counted from the top: the 2 in "0200", the third row, lands at (1,
    // 1) on the board, just below the item at (1, 2).
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x)
        level.SetPowerup(x, y, c.powerup[static_cast<size_t>(y)][static_cast<size_t>(x)] - '0');
    const std::string file = testsupport::TempPath("drop-blast-case.json").string();
    content::SaveLevelFile(level, file);
    const json state = RunState({file, "--swap", c.swap, "--frames", "900"});
    // Without this check the test would also pass when the swap set nothing off and the item was
    // left alone for that reason.
    EXPECT_GT(state["session"]["score"].get<int>(), 0) << "the blast went off";
    EXPECT_EQ(state["session"]["movesCount"], 9);
    EXPECT_EQ(state["items"]["onBoard"], 1);
    EXPECT_EQ(state["items"]["broughtDown"], 0);
    EXPECT_EQ(ItemCells(state).size(), 1u);
    // No chip is falling any more, so the item's place is read from a settled board.
    EXPECT_EQ(state["session"]["gravity"], 0);
  }
}

// The booster is opened at 60 and aimed at the item at 90. A refusal shows in three ways: the
// booster's page is still open, the item has not moved, and neither a move nor a point has changed
// hands.
TEST(DropPlay, BoostersRefuseTheItem) {
  struct Case {
    const char* booster;
    std::vector<std::string> input; // aimed at the item in (1, 2)
    const char* page;               // still open: the booster waits for a chip it may take
  };
  const std::vector<Case> cases = {
      {"Cut", {"--tap", "1,2@90"}, "BoosterCut"},
      {"Finger", {"--tap", "1,2@90"}, "BoosterFinger"},
      {"Switch", {"--swap", "1,2,Right@90"}, "BoosterSwitch"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.booster);
    std::vector<std::string> args = {Fixture("drop-blast"), "--booster", std::string(c.booster) + "@60",
                                     "--frames", "240"};
    args.insert(args.end(), c.input.begin(), c.input.end());
    const json state = RunState(args);
    EXPECT_EQ(state["boosters"]["page"], c.page);
    EXPECT_EQ(ItemCells(state), std::vector<std::string>{"1,2"});
    EXPECT_EQ(state["session"]["movesCount"], 10);
    EXPECT_EQ(state["session"]["score"], 0);
    // A chip turned into a bomb would show here even if the move count and the score stayed the
    // same.
    for (const auto& cell : state["cells"])
      EXPECT_TRUE(cell["chip"].is_null() || cell["chip"]["chipType"] != "SimpleBomb");
  }
}

TEST(DropPlay, TheShuffleMovesTheChipsButLeavesTheItemsWhereTheyStand) {
  // Ends one frame short of the shake at 60, so this dump is the board as the shuffle finds it.
  const json before = RunState({Fixture("drop-blast"), "--frames", "59"});
  const json after = RunState({Fixture("drop-blast"), "--booster", "Shake@60", "--frames", "300"});
  // The cell is named outright because the comparison further down would also hold for two boards
  // that both have no item.
  EXPECT_EQ(ItemCells(before), std::vector<std::string>{"1,2"});
  EXPECT_EQ(ExitCells(before), std::vector<std::string>{"3,0"});
  EXPECT_EQ(ItemCells(after), ItemCells(before));
  // Items that stay put prove nothing unless other chips moved, so some colour has to differ
  // between the two dumps.
  EXPECT_NE(Colours(after), Colours(before)) << "the shake shuffled nothing";
  EXPECT_EQ(after["session"]["isPlaying"], true);
}

// A bot's play is turned into a command line and run again, and both must end alike. The same 3
// goes to the bot, to the play and to the replay command, so that all of them speak of one and the
// same play.
TEST(DropPlay, TheCarefulBotBringsTheItemsDownAndTheRunnerRepeatsItsPlay) {
  const std::string file = Fixture("drop-small");
  const LevelProfile level = content::LoadLevelFile(file);
  const auto player = app::MakeBotPlayer(app::Policy::Smart, level, 3);
  const app::PlayOutcome play = app::PlayHeadless(level, 3, *player);
  // The message is evaluated when the check fails, so front() is not called on an empty list.
  ASSERT_TRUE(play.faults.empty()) << play.faults.front();
  ASSERT_TRUE(play.won);
  ASSERT_TRUE(play.leftAtGoal);

  // The command is cut at white space with no quotes taken into account, which suits a fixture
  // path without spaces.
  std::istringstream words(app::ReplayCommand(file, 3, play));
  std::vector<std::string> args;
  for (std::string word; words >> word;)
    args.push_back(word);
  args.erase(args.begin(), args.begin() + 2); // "chipfall run"
  const json state = RunState(args);
  EXPECT_EQ(state["session"]["movesCount"], play.movesCount);
  EXPECT_EQ(state["session"]["score"], play.score);
  EXPECT_EQ(state["items"]["left"], 0);
  EXPECT_EQ(state["items"]["broughtDown"], 2);
}

} // namespace
} // namespace chipfall

namespace chipfall {
namespace {

// The end page's sound of a run, or none while the level goes on.
std::string EndSound(const json& state) {
  // The first end sound in the list decides. A run still in progress has neither and gives the
  // empty string, which the cases below expect when play goes on.
  for (const auto& sound : state["sounds"])
    if (sound["name"] == "YouWin" || sound["name"] == "YouLose")
      return sound["name"];
  return "";
}

TEST(DropWithCollect, WonOnlyOnceTheItemIsDownAndTheOrderTakenLostWithEitherUnmet) {
  // The fixture's swap at (0, 0) lines up the three green under its item, which falls
  // onto the exit: one item down and three green taken, whatever the level asks.
  struct Case {
    const char* name;
    json edit; // of the fixture
    bool dropMet;
    int greenLeft;
    std::string end;
  };
  // The first case needs json::object(), because a patch that is not an object replaces the whole
  // level, and a default json is null. In the others the patch reaches into "collect": 6 green
  // asked minus the 3 taken leaves 3. A moveCount of 1 makes the swap the last move, so whatever
  // is unmet then loses the level.
  const std::vector<Case> cases = {
      {"both met in one swap", json::object(), true, 0, "YouWin"},
      {"the item down, more green asked: play goes on", {{"collect", {{"green", 6}}}}, true, 3, ""},
      {"the item down, the moves out with green unmet",
       {{"collect", {{"green", 6}}}, {"moveCount", 1}},
       true,
       3,
       "YouLose"},
      {"the green taken, the moves out with an item unmet",
       {{"dropCount", 2}, {"moveCount", 1}},
       false,
       0,
       "YouLose"},
  };
  std::ifstream in(Fixture("drop-and-collect"));
  const json fixture = json::parse(in);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A copy per case, since the patch changes the level in place and would otherwise carry over
    // into the next case.
    json level = fixture;
    level.merge_patch(c.edit);
    const std::string file = testsupport::TempPath("drop-and-collect.json").string();
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before the runner opens it.
    std::ofstream(file) << level.dump();
    // The same flags serve every case. With moves left and green still asked, --give-up does not
    // end the level, as the empty end sound of the second case shows.
    const json state =
        RunState({file, "--seed", "1", "--swap", "0,0,Right@90", "--give-up", "--frames", "900"});
    const json& targets = state["targets"];
    // Fatal, because the lines below index both entries, and reading past the end of a const array
    // is undefined.
    ASSERT_EQ(targets.size(), 2u) << state["targets"].dump();
    EXPECT_EQ(targets[0]["goal"], "Drop");
    EXPECT_EQ(targets[0]["met"], c.dropMet);
    EXPECT_EQ(targets[0]["counts"][0]["thing"], "items");
    // Taken from the patched level: 1 - 1 = 0 when one item is asked, 2 - 1 = 1 when two are.
    EXPECT_EQ(targets[0]["counts"][0]["left"], level["dropCount"].get<int>() - 1);
    EXPECT_EQ(targets[1]["goal"], "Collect");
    EXPECT_EQ(targets[1]["counts"][0]["thing"], "green");
    EXPECT_EQ(targets[1]["counts"][0]["left"], c.greenLeft);
    EXPECT_EQ(EndSound(state), c.end);
  }
}

} // namespace
} // namespace chipfall
