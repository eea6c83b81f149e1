// A goal of the tests' own, "make N swaps", registered from this file alone: the proof
// that a goal is one file. The loader takes its name and its key, the session judges
// the level with it, the bot plays it and the runner repeats the bot's play.
#include "app/bot/headless_play.hpp"
#include "app/bot/policies.hpp"
#include "app/command_line.hpp"
#include "app/scenario.hpp"
#include "content/level_file.hpp"
#include "engine/scene/scene.hpp"
#include "game/goals/goal_host.hpp"
#include "game/goals/goal_registry.hpp"
#include "tests/support/temp_path.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace chipfall {
namespace {

// Swapping two power-ups together is recorded as its own kind of event, so both kinds are counted.
// The count is made from the play's events each time and the goal keeps no state of its own.
int KeptSwaps(const Play& play) {
  return static_cast<int>(std::count_if(play.Events().begin(), play.Events().end(), [](const PlayEvent& e) {
    return e.kind == PlayEventKind::SwapKept || e.kind == PlayEventKind::PowerupsCombined;
  }));
}

// A play without a level asks for 0 swaps, which makes the goal complete at once. With a level,
// at() throws if the key is absent, so the loader has to have filled in the default.
int SwapsAsked(const Play& play) { return play.Level() ? play.Level()->goalValues.at("swaps") : 0; }

// Win by keeping `swaps` swaps before the moves run out; the level ends at once then.
class SwapsGoal final : public Goal {
public:
  const char* Name() const override { return "Swaps"; }
  // Levels with this goal carry the Score field target, as the loading test checks.
  FieldTarget Target() const override { return FieldTarget::Score; }
  BudgetKind Budget() const override { return BudgetKind::Moves; }
  // The numbers are the lowest value, the highest value and the default, so a level that leaves
  // the key out asks for 3 swaps.
  std::vector<GoalKey> Keys() const override { return {{"swaps", 1, 99, 3}}; }
  // Compares two keys with each other, which the range in Keys cannot do. The default counts too:
  // moveCount 2 without a "swaps" key fails, because 2 is less than 3.
  void Check(const LevelProfile& level, const LevelCheckFail& fail) const override {
    if (level.moveCount < level.goalValues.at("swaps"))
      fail("moveCount", "must be at least swaps");
  }
  GoalText Text(const LevelProfile& level) const override {
    // Borrows the text of the Score goal and fills its two places with the swaps asked and the
    // moves given.
    return {TextKey::GoalScore,
            {std::to_string(level.goalValues.at("swaps")), std::to_string(level.moveCount)}};
  }
  GoalBox Box() const override { return GoalBox::None; }
  bool Completed(const Play& play, const engine::Scene&) const override {
    return KeptSwaps(play) >= SwapsAsked(play);
  }
  bool Passed(const Play& play, const engine::Scene& board) const override { return Completed(play, board); }
  bool Close(const Play& play, const engine::Scene&) const override {
    // True one swap before the end and from then on: with 2 asked, one kept gives 1 + 1 >= 2, none
    // kept gives 1 >= 2, which is false.
    return KeptSwaps(play) + 1 >= SwapsAsked(play);
  }

  // Waits in quiet spells of one second until the moves are spent, the targets are met or no move
  // is left. The result comes from TargetsPassed and not from what ended the loop, so a last move
  // that completes the goal still wins.
  engine::Routine Judge(GoalHost& host) const override {
    while (host.BudgetLeft() && !host.TargetsCompleted() && !host.NoMoveLeft())
      co_await host.QuietFor(1.0f);
    co_await host.QuietFor(1.0f);
    // Kept in a local before the field is hidden and the board removed, since the goals are judged
    // against the board.
    const bool won = host.TargetsPassed();
    co_await host.HideFieldAndWait();
    if (won)
      host.ShowWinPopup();
    else
      host.ShowLosePopup();
    host.RemoveBoard();
  }
};

constexpr char kLevel[] = R"({"width": 6, "height": 6, "chipCount": 4, "moveCount": 6, "target": "Swaps",
                               "swaps": 2})";

// As a member of the fixture the registration is made before the test body and dropped after it,
// so every TEST_F here can load a "Swaps" level and other tests do not see the goal.
class SwapsGoalLevel : public testing::Test {
protected:
  ScopedGoal<SwapsGoal> goal;
};

TEST_F(SwapsGoalLevel, LoadsWithItsKeyAndSavesAsItLoaded) {
  const LevelProfile level = content::ParseLevel(kLevel, "swaps.json");
  EXPECT_EQ(level.targets, std::vector<std::string>{"Swaps"});
  EXPECT_EQ(level.target, FieldTarget::Score);
  EXPECT_EQ(level.goalValues.at("swaps"), 2);
  EXPECT_EQ(GoalRegistry::TargetsOf(level).front()->Name(), std::string("Swaps"));
  const std::string saved = content::LevelToText(level);
  // Saved, loaded and saved again, the text must not change.
  EXPECT_EQ(content::LevelToText(content::ParseLevel(saved, "saved.json")), saved);
  EXPECT_NE(saved.find("\"swaps\": 2"), std::string::npos) << saved;
}

TEST_F(SwapsGoalLevel, ItsKeysAreCheckedAsTheOthersAre) {
  struct Case {
    std::string json;
    std::string error;
  };
  // A key out of range, a moveCount below the default of 3 swaps, the key in a level that names no
  // target and so counts as "Score", and a misspelt target. The last message lists "Swaps" after
  // the built-in goals, so the list comes from the goals registered at that moment.
  const std::vector<Case> cases = {
      {R"({"width": 3, "height": 3, "chipCount": 3, "target": "Swaps", "swaps": 0})",
       "bad.json: swaps: must be from 1 to 99, not 0"},
      {R"({"width": 3, "height": 3, "chipCount": 3, "target": "Swaps", "moveCount": 2})",
       "bad.json: moveCount: must be at least swaps"},
      {R"({"width": 3, "height": 3, "chipCount": 3, "swaps": 2})",
       R"(bad.json: swaps: is a key of a "Swaps" level, not of a "Score" one)"},
      {R"({"width": 3, "height": 3, "chipCount": 3, "target": "Swap"})",
       R"(bad.json: target: must be "Score", "Timer", "Jelly", "Collect", "Drop" or "Swaps", not "Swap")"},
  };
  for (const Case& c : cases) {
    try {
      content::ParseLevel(c.json, "bad.json");
      ADD_FAILURE() << "loaded: " << c.json;
    } catch (const content::LevelFileError& e) {
      EXPECT_EQ(e.what(), c.error);
    }
  }
}

// The level allows 6 moves and asks for 2 swaps, so a bot that stops in time leaves 6 - 2 = 4. The
// replay must end with the same 4.
TEST_F(SwapsGoalLevel, TheBotWinsItWithTheSwapsAskedAndTheRunnerRepeatsThePlay) {
  const LevelProfile level = content::ParseLevel(kLevel, "swaps.json");
  const auto player = app::MakeBotPlayer(app::Policy::Greedy, level, 5);
  const app::PlayOutcome play = app::PlayHeadless(level, 5, *player);
  ASSERT_TRUE(play.faults.empty()) << play.faults.front();
  EXPECT_TRUE(play.ended);
  EXPECT_TRUE(play.won);
  // Two kept swaps spent two moves; this goal burns nothing, and the bot stops once it is met.
  EXPECT_EQ(play.swaps.size(), 2u);
  EXPECT_EQ(play.movesCount, 4);

  const std::filesystem::path file = testsupport::TempPath("swaps-goal.json");
  // The temporary stream closes with this statement, before the runner reads the file.
  std::ofstream(file) << kLevel;
  std::istringstream words(app::ReplayCommand(file.string(), 5, play));
  std::vector<std::string> args;
  for (std::string word; words >> word;)
    args.push_back(word);
  // Two words are erased next and the run needs something after them; fewer would make the erase
  // run past the end.
  ASSERT_GE(args.size(), 3u);
  args.erase(args.begin(), args.begin() + 2); // "chipfall run"
  std::string error;
  const auto options = app::ParseCommandLine(app::Command::Run, args, error);
  ASSERT_TRUE(options) << error;
  // The runner is called inside this process, where the goal is registered. A separate program
  // would not know "Swaps" and would refuse the level.
  const app::ScenarioResult run = app::RunScenario(*options);
  ASSERT_EQ(run.exitCode, 0) << run.error;
  EXPECT_EQ(run.state["session"]["movesCount"], 4);
  EXPECT_EQ(run.state["session"]["isPlaying"], false);
  bool won = false;
  for (const auto& sound : run.state["sounds"])
    won = won || sound["name"] == "YouWin";
  EXPECT_TRUE(won);
}

// A plain TEST, not a TEST_F, because the fixture would hold the goal registered for the whole
// body. The inner braces end the registration before the checks.
TEST(SwapsGoalGone, OnceItsScopeEndsNoLevelMayNameIt) {
  { const ScopedGoal<SwapsGoal> goal; }
  EXPECT_EQ(GoalRegistry::Find("Swaps"), nullptr);
  EXPECT_THROW(content::ParseLevel(kLevel, "swaps.json"), content::LevelFileError);
}

} // namespace
} // namespace chipfall
