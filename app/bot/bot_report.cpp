#include "app/bot/bot_report.hpp"

#include "game/goals/goal_registry.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace chipfall::app {

namespace {

using json = nlohmann::ordered_json;

// z of a two-sided 95 % interval.
constexpr double kZ95 = 1.959964;

bool Timed(const LevelReport& r) { return r.goal->Budget() == BudgetKind::Time; }

// What is left at a win is counted in moves, or in seconds where the clock runs out.
const char* LeftUnit(const LevelReport& r) { return Timed(r) ? "seconds" : "moves"; }

// Nearest rank: the smallest value with at least q of the values at or below it.
template <class T> T Percentile(const std::vector<T>& sorted, double q) {
  const double rank = std::ceil(q * static_cast<double>(sorted.size()));
  const size_t i = static_cast<size_t>(std::clamp(rank, 1.0, static_cast<double>(sorted.size()))) - 1;
  return sorted[i];
}

// Rates and means are written with a few decimals, so that the report reads the same
// with any compiler.
double Rounded(double v, double scale) { return std::round(v * scale) / scale; }

std::string Percent(double rate) {
  char text[16];
  std::snprintf(text, sizeof text, "%.1f", rate * 100.0);
  return text;
}

std::string Fixed(double v, int decimals) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, v);
  return text;
}

// A table whose columns are as wide as their widest cell; text to the left, numbers to
// the right.
class Table {
public:
  void Row(std::vector<std::string> cells) { rows_.push_back(std::move(cells)); }

  std::string Text() const {
    std::vector<size_t> width;
    for (const auto& row : rows_)
      for (size_t c = 0; c < row.size(); ++c) {
        width.resize(std::max(width.size(), row.size()));
        width[c] = std::max(width[c], row[c].size());
      }
    std::string text;
    for (const auto& row : rows_) {
      std::string line;
      for (size_t c = 0; c < row.size(); ++c) {
        const std::string pad(width[c] - row[c].size(), ' ');
        line += c == 0 ? row[c] + pad : "  " + pad + row[c];
      }
      text += line + "\n";
    }
    return text;
  }

private:
  std::vector<std::vector<std::string>> rows_;
};

} // namespace

int PlayStars(const LevelProfile& level, const PlayOutcome& play) {
  if (!play.won)
    return 0;
  return (play.score >= level.firstStarScore) + (play.score >= level.secondStarScore) +
         (play.score >= level.thirdStarScore);
}

std::array<double, 2> WinInterval(int wins, int plays) {
  if (plays <= 0)
    return {0.0, 0.0};
  const double n = plays;
  const double p = wins / n;
  const double z2 = kZ95 * kZ95;
  const double centre = (p + z2 / (2 * n)) / (1 + z2 / n);
  const double half = kZ95 * std::sqrt(p * (1 - p) / n + z2 / (4 * n * n)) / (1 + z2 / n);
  return {std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

LevelReport Summarise(const std::string& file, const LevelProfile& level, uint64_t firstSeed,
                      const std::vector<PlayOutcome>& plays) {
  LevelReport report;
  report.file = file;
  report.goal = GoalRegistry::TargetsOf(level).front();
  report.plays = static_cast<int>(plays.size());
  std::vector<int32_t> scores;
  std::vector<double> left;
  double frames = 0.0;
  for (size_t i = 0; i < plays.size(); ++i) {
    const PlayOutcome& play = plays[i];
    report.wins += play.won;
    report.stars[static_cast<size_t>(PlayStars(level, play))] += 1;
    scores.push_back(play.score);
    if (play.won && play.leftAtGoal)
      left.push_back(*play.leftAtGoal);
    frames += static_cast<double>(play.frames);
    if (!play.faults.empty()) {
      const uint64_t seed = firstSeed + i;
      report.broken.push_back({seed, play.faults, ReplayCommand(file, seed, play)});
    }
  }
  if (plays.empty())
    return report;
  report.winRate = static_cast<double>(report.wins) / report.plays;
  const auto [low, high] = WinInterval(report.wins, report.plays);
  report.winLow = low;
  report.winHigh = high;
  std::sort(scores.begin(), scores.end());
  report.score = {Percentile(scores, 0.1), Percentile(scores, 0.5), Percentile(scores, 0.9)};
  std::sort(left.begin(), left.end());
  if (!left.empty())
    report.leftAtWin = Percentile(left, 0.5);
  report.meanFrames = frames / report.plays;
  return report;
}

LevelReport FailedLevel(const std::string& file, const std::string& error) {
  LevelReport report;
  report.file = file;
  report.error = error;
  return report;
}

std::string ReportTable(const std::vector<LevelReport>& reports) {
  Table table;
  table.Row({"level", "goal", "plays", "wins", "win %", "95 % interval", "stars 0/1/2/3", "score p10/p50/p90",
             "left at win p50", "frames", "broken"});
  std::string notes;
  for (const LevelReport& r : reports) {
    if (!r.error.empty()) {
      notes += r.file + ": not played: " + r.error + "\n";
      continue;
    }
    const std::string left = r.leftAtWin ? Fixed(*r.leftAtWin, Timed(r) ? 1 : 0) + " " + LeftUnit(r) : "-";
    table.Row(
        {r.file, r.goal->Name(), std::to_string(r.plays), std::to_string(r.wins), Percent(r.winRate),
         Percent(r.winLow) + "-" + Percent(r.winHigh),
         std::to_string(r.stars[0]) + "/" + std::to_string(r.stars[1]) + "/" + std::to_string(r.stars[2]) +
             "/" + std::to_string(r.stars[3]),
         std::to_string(r.score[0]) + "/" + std::to_string(r.score[1]) + "/" + std::to_string(r.score[2]),
         left, Fixed(r.meanFrames, 0), std::to_string(r.broken.size())});
    for (const BrokenPlay& b : r.broken) {
      notes += r.file + " seed " + std::to_string(b.seed) + " broke the rules:\n";
      for (const std::string& fault : b.faults)
        notes += "  " + fault + "\n";
      notes += "  replay: " + b.replay + "\n";
    }
  }
  return table.Text() + (notes.empty() ? "" : "\n" + notes);
}

json ReportJson(const std::vector<LevelReport>& reports, const BotRunInfo& info) {
  json levels = json::array();
  for (const LevelReport& r : reports) {
    if (!r.error.empty()) {
      levels.push_back({{"file", r.file}, {"error", r.error}});
      continue;
    }
    json broken = json::array();
    for (const BrokenPlay& b : r.broken)
      broken.push_back({{"seed", b.seed}, {"faults", b.faults}, {"replay", b.replay}});
    levels.push_back(
        {{"file", r.file},
         {"target", r.goal->Name()},
         {"plays", r.plays},
         {"wins", r.wins},
         {"winRate", Rounded(r.winRate, 1e4)},
         {"winRate95", {Rounded(r.winLow, 1e4), Rounded(r.winHigh, 1e4)}},
         {"stars", r.stars},
         {"score", {{"p10", r.score[0]}, {"p50", r.score[1]}, {"p90", r.score[2]}}},
         {"leftAtWin",
          {{"unit", LeftUnit(r)}, {"p50", r.leftAtWin ? json(Rounded(*r.leftAtWin, 10)) : json(nullptr)}}},
         {"meanFrames", Rounded(r.meanFrames, 10)},
         {"broken", broken}});
  }
  return {
      {"format", 1}, {"policy", info.policy}, {"plays", info.plays}, {"seed", info.seed}, {"levels", levels}};
}

} // namespace chipfall::app
