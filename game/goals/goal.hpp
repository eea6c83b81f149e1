#pragma once

#include "game/goals/module.hpp"

#include "engine/scene/routine.hpp"
#include "game/board/play.hpp"
#include "game/level/level_kinds.hpp"
#include "game/text/text_key.hpp"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Scene;
}

namespace chipfall {

class GoalHost;
class LevelProfile;
class Slot;

// What a level asks, as a text of the table: "Reach 200 points in 20 moves".
struct GoalText {
  TextKey key;
  std::vector<std::string> values;
};

// The box a goal fills in the in-game bar, beside the budget's own box (moves or time).
// A goal with none shows its counts in the bar's row of targets (Goal::Counts).
enum class GoalBox { TargetScore, JellyLeft, None };

// Reports a level file's bad value: the key and what is wrong with it. Does not return.
using LevelCheckFail = std::function<void(const std::string& key, const std::string& message)>;

// A whole-number level-file key a goal adds, kept in LevelProfile::goalValues.
struct GoalKey {
  const char* name;
  int32_t lowest;
  int32_t highest;
  int32_t fallback;
};

// A level-file key a goal adds that holds a whole number for each of several entries
// (`"collect": {"red": 20, "blocker": 4}`), kept in LevelProfile::goalTables. A file gives
// any of the entries, each in lowest..highest.
struct GoalTable {
  const char* name;
  std::vector<std::string> entries;
  int32_t lowest;
  int32_t highest;
};

// One thing a target counts, as the bar's row of targets, the goal pop-up and the end
// pages show it: its icon (a sprite of the art library), its name and what is left.
struct TargetCount {
  std::string icon;
  TextKey thing;
  int32_t left = 0;
};

// One kind of level goal. A level holds a list of targets (today's levels one) that share
// one budget; each target is a goal of the registry (game/goals/goal_registry.hpp). A
// goal is one file: its class and its registration.
class Goal {
public:
  virtual ~Goal() = default;

  // The name a level file gives in "target", and the goal's name in reports.
  virtual const char* Name() const = 0;
  // The goal among the level profile's three it stands for (the masks of the bar, the
  // boosters' goal lists and StartSession speak of these).
  virtual FieldTarget Target() const = 0;
  // What runs out: moves or time.
  virtual BudgetKind Budget() const = 0;

  // The level-file keys this goal adds to the common ones (the profile's own fields).
  virtual std::vector<GoalKey> Keys() const { return {}; }
  // Its keys that hold a number for each of several entries (Collect's orders).
  virtual std::vector<GoalTable> Tables() const { return {}; }
  // The level-file checks of a level with this goal, beside the loader's own: of its
  // numbers (moves, time), made before the board's layers are read, and of its board,
  // made after the loader's checks of the layers.
  virtual void Check(const LevelProfile& level, const LevelCheckFail& fail) const = 0;
  virtual void CheckBoard(const LevelProfile&, const LevelCheckFail&) const {}
  // Shown at the start of the level.
  virtual GoalText Text(const LevelProfile& level) const = 0;
  // Its box in the in-game bar.
  virtual GoalBox Box() const = 0;
  // What is left to do, one entry for each thing it counts (none: nothing to show).
  virtual std::vector<TargetCount> Counts(const Play&, const engine::Scene&) const { return {}; }
  // Whether a booster of the bar (its button's name: "Cut", "Switch", ...) helps here.
  // The switch booster gives its move back, which only a budget of moves counts.
  virtual bool AllowsBooster(std::string_view booster) const {
    return booster != "Switch" || Budget() == BudgetKind::Moves;
  }

  // Reached so that play ends before the budget runs out (a Score level's third star).
  virtual bool Completed(const Play& play, const engine::Scene& board) const = 0;
  // Reached as the level's end judges it: the level is won.
  virtual bool Passed(const Play& play, const engine::Scene& board) const = 0;
  // Nearly reached, for the lose page's message.
  virtual bool Close(const Play& play, const engine::Scene& board) const = 0;
  // What the careful bot adds for a cell its move would clear.
  virtual int32_t CellWeight(const Slot&) const { return 0; }
  // What it adds for the line its move would make: `count` chips of colour id `colour`.
  virtual int32_t LineWeight(int32_t /*colour*/, int32_t /*count*/) const { return 0; }

  // The goal routine of a level: watches the play, holds on the offers of more moves or
  // time, finishes and ends the level through the host. Judges the whole list of the
  // play's targets, with this goal's own way of running the budget.
  virtual engine::Routine Judge(GoalHost& host) const = 0;
};

// The play's targets taken together: all completed, all passed, all close (none for a
// play without targets). With several targets each is completed once it is passed: a
// Score target's early end at the third star belongs to a level of Score alone.
bool AllCompleted(const Play& play, const engine::Scene& board);
bool AllPassed(const Play& play, const engine::Scene& board);
bool AllClose(const Play& play, const engine::Scene& board);
// Every count of the play's targets, in the order of the targets.
std::vector<TargetCount> AllCounts(const Play& play, const engine::Scene& board);
// The targets are shown as a row of counts instead of the goal's own box of the bar: a
// level of several targets, or of one with no box.
bool ShowsTargetRow(const std::vector<const Goal*>& targets);

} // namespace chipfall
