#pragma once

#include "app/bot/headless_play.hpp"
#include "app/bot/play_result.hpp"
#include "game/goals/goal.hpp"

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace chipfall::app {

// A play that broke a rule of the game, with what the runner needs to repeat it.
struct BrokenPlay {
  uint64_t seed = 0;
  std::vector<std::string> faults;
  std::string replay; // the `chipfall run ...` command
};

// How often one of a level's targets was met, at any frame of a play.
struct TargetTally {
  std::string name;
  int met = 0;
  bool operator==(const TargetTally&) const = default;
};

// Attempts a player needs for a win (plays per win) and its 95 % interval, from the win
// rate's; none without a win (and no upper end while the interval reaches 0 wins).
struct AttemptsPerWin {
  std::optional<double> mean;
  double low = 0.0;
  std::optional<double> high;
};
AttemptsPerWin Attempts(int wins, int plays, double winLow, double winHigh);

// What the bot found out about one level file.
struct LevelReport {
  std::string file;
  // The loader's message when the file did not load; nothing else is filled in then.
  std::string error;
  // The level's first goal: its name and its budget's unit head the row (none only in
  // the report of a file that did not load).
  const Goal* goal = nullptr;
  int plays = 0;
  int wins = 0;
  double winRate = 0.0;
  // The 95 % interval of the win rate (Wilson's score interval).
  double winLow = 0.0;
  double winHigh = 0.0;
  // Plays that ended with 0, 1, 2 and 3 stars; a loss has none.
  std::array<int, 4> stars{};
  // Final scores: 10th, 50th and 90th percentile (nearest rank).
  std::array<int32_t, 3> score{};
  // Median of the moves (Timer: seconds) left when a won play first met its goal.
  std::optional<double> leftAtWin;
  // The mean of what was left (a loss: nothing) over the best 5 % and 15 % of the plays,
  // ranked by it: how a player who plays well fares, which predicts players better than
  // the mean does.
  std::array<double, 2> bestLeft{};
  // The level's targets in their order, each with the plays that met it.
  std::vector<TargetTally> targets;
  double meanFrames = 0.0;
  std::vector<BrokenPlay> broken;
};

// The 95 % Wilson score interval of `wins` out of `plays`: {low, high}, {0, 0} for none.
std::array<double, 2> WinInterval(int wins, int plays);

// The report of the level's plays: its goal and targets, its broken plays with the
// commands that repeat them, and Tally's numbers.
LevelReport Summarise(const std::string& file, const LevelProfile& level, const LevelPlays& plays);
// Fills in the numbers of a report whose file, goal, targets' names and broken plays are
// set: everything is worked out from the plays alone, in their order, so a report merged
// from parts is the one a single run makes.
void Tally(LevelReport& report, const std::vector<PlayResult>& plays);
// A level file that did not load.
LevelReport FailedLevel(const std::string& file, const std::string& error);

// The table printed on stdout: a header and one aligned row per level, then the broken
// plays with their replay commands and the files that failed to load.
std::string ReportTable(const std::vector<LevelReport>& reports);

// What the bot was asked, for the JSON report.
struct BotRunInfo {
  std::string policy;
  int plays = 0;
  uint64_t seed = 0;
};
// The JSON report (docs/bot.md describes it; a later tool reads it, so keep it stable).
nlohmann::ordered_json ReportJson(const std::vector<LevelReport>& reports, const BotRunInfo& info);

} // namespace chipfall::app
