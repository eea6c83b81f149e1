/*
 * Turns the plays of each level into statistics and writes them as a text table or as JSON.
 * Summarise sets up a report's goal, targets and broken plays and lets Tally compute the numbers;
 * merged parts enter at Tally directly, so both ways share one calculation. ReportTable and
 * ReportJson only read finished reports, and both deal with a level that failed to load before
 * touching its goal, which is null there.
 */
#include "app/bot/bot_report.hpp"

#include "game/goals/goal_registry.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

namespace chipfall::app {

namespace {

using json = nlohmann::ordered_json;

// z of a two-sided 95 % interval.
constexpr double kZ95 = 1.959964;

// Needs a report with a goal, so callers skip failed levels first.
bool Timed(const LevelReport& r) { return r.goal->Budget() == BudgetKind::Time; }

// What is left at a win is counted in moves, or in seconds where the clock runs out.
const char* LeftUnit(const LevelReport& r) { return Timed(r) ? "seconds" : "moves"; }

// How many of `count` values a share q covers, by nearest rank (1 to count).
size_t NearestRank(size_t count, double q) {
  // For 25 values and q = 0.1 the rank is ceil(2.5) = 3. The lower clamp keeps a tiny share from
  // covering no value at all; count must be at least 1, or the clamp's bounds would cross.
  const double rank = std::ceil(q * static_cast<double>(count));
  return static_cast<size_t>(std::clamp(rank, 1.0, static_cast<double>(count)));
}

// Nearest rank: the smallest value with at least q of the values at or below it.
template <class T> T Percentile(const std::vector<T>& sorted, double q) {
  // `sorted` must be ascending and not empty. The rank counts from 1, hence the -1: for {3, 5, 8,
  // 9} and q = 0.5 the rank is 2 and the result 5, always a value that occurred and never an
  // average of two.
  return sorted[NearestRank(sorted.size(), q) - 1];
}

// The mean of the first share q of the values, largest first (at least one of them).
double BestMean(const std::vector<double>& largestFirst, double q) {
  const size_t n = NearestRank(largestFirst.size(), q);
  double sum = 0.0;
  for (size_t i = 0; i < n; ++i)
    sum += largestFirst[i];
  return sum / static_cast<double>(n);
}

// Rates and means are written with a few decimals, so that the report reads the same
// with any compiler.
double Rounded(double v, double scale) { return std::round(v * scale) / scale; }

// Without plays the rate is 0, which avoids a division by zero.
double Rate(int count, int plays) { return plays > 0 ? static_cast<double>(count) / plays : 0.0; }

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

  // Works in two passes, because no line can be padded before the widest cell of each column is
  // known. The subtraction for the padding cannot wrap, as each width is the maximum over its
  // column.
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

// Unlike the plain p plus or minus an error, this stays useful at the extremes: 5 wins of 10 give
// about 0.237 to 0.763, and 0 of 10 give 0 to about 0.278 rather than an interval of no width. The
// final max and min keep rounding from leaving 0 to 1.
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

// Taking the reciprocal swaps the ends: the high win rate gives the low number of attempts. For 5
// wins of 10 the mean is 2, with about 1.31 to 4.23 around it.
AttemptsPerWin Attempts(int wins, int plays, double winLow, double winHigh) {
  AttemptsPerWin a;
  if (wins > 0)
    a.mean = static_cast<double>(plays) / wins;
  if (winHigh > 0.0)
    a.low = 1.0 / winHigh;
  if (winLow > 0.0)
    a.high = 1.0 / winLow;
  return a;
}

LevelReport Summarise(const std::string& file, const LevelProfile& level, const LevelPlays& plays) {
  LevelReport report;
  report.file = file;
  const std::vector<const Goal*> targets = GoalRegistry::TargetsOf(level);
  // The first target heads the report, so the level must have at least one.
  report.goal = targets.front();
  for (const Goal* target : targets)
    report.targets.push_back({target->Name(), 0});
  for (const auto& [seed, play] : plays.broken)
    report.broken.push_back({seed, play.faults, ReplayCommand(file, seed, play)});
  // Plays that broke a rule are in plays.plays as well, since RunPlays stores a result for each,
  // so they count in these numbers too.
  Tally(report, plays.plays);
  return report;
}

// Adds to wins, stars and the targets' counts, so it must run once, on a report where these are
// still zero.
void Tally(LevelReport& report, const std::vector<PlayResult>& plays) {
  report.plays = static_cast<int>(plays.size());
  std::vector<int32_t> scores;
  std::vector<double> left;
  // What each play had left, a loss nothing, for the best runs.
  std::vector<double> kept;
  double frames = 0.0;
  for (const PlayResult& play : plays) {
    report.wins += play.won;
    // Slot 0 holds losses and wins without a star alike. The min keeps the index inside the four
    // slots.
    report.stars[std::min<size_t>(play.stars, 3)] += 1;
    scores.push_back(play.score);
    if (play.leftAtWin)
      left.push_back(*play.leftAtWin);
    // `left` has only plays with a value, `kept` has one entry per play. If 2 of 10 plays won with
    // 6 and 2 left, the median of `left` is 2, while the best 5 % is one play (6) and the best 15
    // % two plays (mean 4).
    kept.push_back(play.leftAtWin.value_or(0.0));
    // Bit t stands for target t in the level's order: a mask of 5 counts for targets 0 and 2.
    // Targets beyond kCountedTargets keep a count of 0.
    for (size_t t = 0; t < std::min(report.targets.size(), kCountedTargets); ++t)
      report.targets[t].met += (play.targetsMet >> t) & 1;
    frames += static_cast<double>(play.frames);
  }
  // Everything below divides by the number of plays or picks a ranked value, and neither works on
  // an empty list.
  if (plays.empty())
    return;
  report.winRate = static_cast<double>(report.wins) / report.plays;
  const auto [low, high] = WinInterval(report.wins, report.plays);
  report.winLow = low;
  report.winHigh = high;
  std::sort(scores.begin(), scores.end());
  report.score = {Percentile(scores, 0.1), Percentile(scores, 0.5), Percentile(scores, 0.9)};
  std::sort(left.begin(), left.end());
  if (!left.empty())
    report.leftAtWin = Percentile(left, 0.5);
  // Descending, as BestMean averages from the front.
  std::sort(kept.begin(), kept.end(), std::greater<>());
  report.bestLeft = {BestMean(kept, 0.05), BestMean(kept, 0.15)};
  report.meanFrames = frames / report.plays;
}

LevelReport FailedLevel(const std::string& file, const std::string& error) {
  LevelReport report;
  report.file = file;
  report.error = error;
  return report;
}

std::string ReportTable(const std::vector<LevelReport>& reports) {
  Table table;
  table.Row({"level", "goal", "plays", "wins", "win %", "95 % interval", "tries/win", "stars 0/1/2/3",
             "score p10/p50/p90", "left at win p50", "best 5/15 % left", "targets met", "frames", "broken"});
  // Collected apart and appended at the end, so that messages of any length do not disturb the
  // table's columns.
  std::string notes;
  for (const LevelReport& r : reports) {
    if (!r.error.empty()) {
      notes += r.file + ": not played: " + r.error + "\n";
      continue;
    }
    const std::string left = r.leftAtWin ? Fixed(*r.leftAtWin, Timed(r) ? 1 : 0) + " " + LeftUnit(r) : "-";
    const std::optional<double> tries = Attempts(r.wins, r.plays, r.winLow, r.winHigh).mean;
    std::string met = "-";
    // Shares are listed only when there are several targets; a single one shows "-".
    if (r.targets.size() > 1) {
      met.clear();
      for (const TargetTally& target : r.targets)
        met += (met.empty() ? "" : ", ") + target.name + " " + Percent(Rate(target.met, r.plays)) + " %";
    }
    table.Row(
        {r.file, r.goal->Name(), std::to_string(r.plays), std::to_string(r.wins), Percent(r.winRate),
         Percent(r.winLow) + "-" + Percent(r.winHigh), tries ? Fixed(*tries, 2) : "-",
         std::to_string(r.stars[0]) + "/" + std::to_string(r.stars[1]) + "/" + std::to_string(r.stars[2]) +
             "/" + std::to_string(r.stars[3]),
         std::to_string(r.score[0]) + "/" + std::to_string(r.score[1]) + "/" + std::to_string(r.score[2]),
         left, Fixed(r.bestLeft[0], 1) + "/" + Fixed(r.bestLeft[1], 1) + " " + LeftUnit(r), met,
         Fixed(r.meanFrames, 0), std::to_string(r.broken.size())});
    for (const BrokenPlay& b : r.broken) {
      notes += r.file + " seed " + std::to_string(b.seed) + " broke the rules:\n";
      for (const std::string& fault : b.faults)
        notes += "  " + fault + "\n";
      notes += "  replay: " + b.replay + "\n";
    }
  }
  return table.Text() + (notes.empty() ? "" : "\n" + notes);
}

// A failed level becomes an object with just file and error, so a reader has to look for error
// before the other keys.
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
    json targets = json::array();
    for (const TargetTally& t : r.targets)
      targets.push_back({{"name", t.name}, {"met", t.met}, {"metRate", Rounded(Rate(t.met, r.plays), 1e4)}});
    const AttemptsPerWin tries = Attempts(r.wins, r.plays, r.winLow, r.winHigh);
    // A missing value is written as null, which keeps "no win" distinct from a real 0. The scale
    // sets the decimals: 1e3 keeps three, 10 keeps one.
    const auto maybe = [](const std::optional<double>& v, double scale) {
      return v ? json(Rounded(*v, scale)) : json(nullptr);
    };
    levels.push_back({{"file", r.file},
                      {"target", r.goal->Name()},
                      {"plays", r.plays},
                      {"wins", r.wins},
                      {"winRate", Rounded(r.winRate, 1e4)},
                      {"winRate95", {Rounded(r.winLow, 1e4), Rounded(r.winHigh, 1e4)}},
                      {"attemptsPerWin", maybe(tries.mean, 1e3)},
                      {"attemptsPerWin95", {Rounded(tries.low, 1e3), maybe(tries.high, 1e3)}},
                      {"stars", r.stars},
                      {"score", {{"p10", r.score[0]}, {"p50", r.score[1]}, {"p90", r.score[2]}}},
                      {"leftAtWin", {{"unit", LeftUnit(r)}, {"p50", maybe(r.leftAtWin, 10)}}},
                      {"bestLeft",
                       {{"unit", LeftUnit(r)},
                        {"top5", Rounded(r.bestLeft[0], 10)},
                        {"top15", Rounded(r.bestLeft[1], 10)}}},
                      {"targets", targets},
                      {"meanFrames", Rounded(r.meanFrames, 10)},
                      {"broken", broken}});
  }
  // This format number belongs to the report and is independent of kPartFormat, which numbers the
  // shards' partial files.
  return {
      {"format", 2}, {"policy", info.policy}, {"plays", info.plays}, {"seed", info.seed}, {"levels", levels}};
}

} // namespace chipfall::app
