/*
 * Runs the bot command from its arguments to its exit code. The level files are loaded first, then
 * the plays of this shard run on worker threads, and the results are matched back to the files in
 * command-line order. A sharded run writes a partial report as JSON, any other run the full
 * report. Replay files are written while the plays run, but a failure there is raised only after
 * the report is out. The merge subcommand branches off before any of this.
 */
#include "app/bot/bot_parts.hpp"
#include "app/bot/bot_report.hpp"
#include "app/bot/bot_run.hpp"
#include "app/bot/progress_bar.hpp"
#include "app/bot/report_output.hpp"
#include "app/commands.hpp"
#include "app/state_dump.hpp"
#include "content/level_file.hpp"
#include "engine/core/printable_text.hpp"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <mutex>
#include <optional>

namespace chipfall::app {

namespace {

// A level file as the report names it.
struct LevelFile {
  std::string name;
  std::optional<LevelProfile> profile; // none: it did not load
  std::string error;
};

// Turns a load failure into text in the result, so one bad file does not end the run.
LevelFile Load(const std::filesystem::path& path) {
  LevelFile file{engine::PrintableText(path.string()), std::nullopt, {}};
  try {
    file.profile = content::LoadLevelFile(path);
  } catch (const std::exception& e) {
    file.error = e.what();
  }
  return file;
}

// Writes DIR/LEVEL-SEED.txt for each play as it ends (LEVEL: the file's name without its
// extension), so that no play's swaps are kept longer; the first failure stops it.
class ReplayWriter {
public:
  ReplayWriter(std::string folder, std::vector<std::string> levels)
      : folder_(std::move(folder)), levels_(std::move(levels)) {
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
  }

  // Runs on several worker threads at once. The lock covers only error_, so files are written in
  // parallel; folder_ and levels_ are not changed after construction. Level "maps/12.txt" with
  // seed 7 goes to "12-7.txt".
  void Write(size_t level, uint64_t seed, const PlayOutcome& play) {
    const std::string stem = std::filesystem::path(levels_[level]).stem().string();
    const std::string path = (folder_ / (stem + "-" + std::to_string(seed) + ".txt")).string();
    const std::string text = ReplayCommand(levels_[level], seed, play) + "\n";
    std::string error;
    {
      const std::lock_guard lock(lock_);
      if (!error_.empty())
        return;
    }
    if (!WriteOutput(text, path, "a replay", error)) {
      const std::lock_guard lock(lock_);
      // Another thread may have failed since the check above; the earlier error stays.
      if (error_.empty())
        error_ = error;
    }
  }

  // Empty when every replay was written.
  std::string Error() {
    const std::lock_guard lock(lock_);
    return error_;
  }

private:
  std::filesystem::path folder_;
  std::vector<std::string> levels_;
  std::mutex lock_;
  std::string error_;
};

} // namespace

int BotCommand(const Args& args) {
  if (!args.empty() && args[0] == "merge")
    return BotMergeCommand(Args(args.begin() + 1, args.end()));
  int exitCode = 0;
  const std::optional<CommandOptions> options = ReadCommandLine(Command::Bot, args, exitCode);
  if (!options)
    return exitCode;
  const BotOptions& bot = options->bot;
  // A shard's results go only to the JSON output, so without one the plays would be lost.
  if (bot.shardIndex && bot.json.empty()) {
    std::fprintf(stderr, "chipfall bot: --shard needs --json FILE|- for its partial report\n%s",
                 Usage(Command::Bot).c_str());
    return 2;
  }

  // A bad file is reported at once; the others are still played.
  std::vector<LevelFile> files;
  // Both lists hold only the files that loaded, in step with each other, so their index is the one
  // RunPlays gives to the watcher and to its results. It differs from the index in `files` after a
  // bad file.
  std::vector<LevelProfile> levels;
  std::vector<std::string> played;
  for (const std::filesystem::path& path : options->levels) {
    files.push_back(Load(path));
    if (files.back().profile) {
      levels.push_back(*files.back().profile);
      played.push_back(files.back().name);
    } else {
      std::fprintf(stderr, "chipfall bot: %s\n", files.back().error.c_str());
    }
  }

  const Shard shard{bot.shardIndex.value_or(1), bot.shardCount};
  const PlayRange range = ShardPlays(shard, bot.plays);
  BotSettings settings;
  settings.plays = range.count;
  settings.first = range.first;
  settings.jobs = bot.jobs.value_or(DefaultJobs());
  settings.seed = options->seed;
  settings.policy = *PolicyByName(bot.policy);
  std::optional<ReplayWriter> replays;
  if (!bot.replay.empty()) {
    replays.emplace(bot.replay, played);
    // Called from the worker threads while RunPlays runs; `replays` is declared outside the block,
    // so the reference stays valid until then.
    settings.watch = [&](size_t level, uint64_t seed, const PlayOutcome& play) {
      replays->Write(level, seed, play);
    };
  }
  std::optional<ProgressBar> bar;
  // A redirected stderr gets no bar, as the carriage returns would only clutter it.
  if (isatty(STDERR_FILENO))
    bar.emplace(stderr);
  const std::vector<LevelPlays> results = RunPlays(
      levels, settings,
      bar ? ProgressReport([&](long done, long total) { bar->Show(done, total); }) : ProgressReport());
  if (bar)
    bar->Finish();

  std::vector<LevelReport> reports;
  // Walks the results, moving on only for a file that loaded: with files good, bad, good, the
  // first takes result 0, the second none and the third result 1.
  size_t next = 0;
  for (const LevelFile& file : files)
    reports.push_back(file.profile ? Summarise(file.name, *file.profile, results[next++])
                                   : FailedLevel(file.name, file.error));

  // Holds the plays asked for in all, not this shard's share, which is in settings.plays.
  const BotRunInfo info{bot.policy, bot.plays, settings.seed};
  std::string error;
  bool written = true;
  if (bot.shardIndex) {
    BotPart part{BuildId(), info, shard, {}};
    next = 0;
    // `files`, `reports` and the option's levels share the index i, while `next` again skips the
    // files that did not load. Those still get a part, with no plays.
    for (size_t i = 0; i < files.size(); ++i)
      part.levels.push_back(PartOf(reports[i], FileDigest(options->levels[i].string()), range.first,
                                   files[i].profile ? results[next++].plays : std::vector<PlayResult>()));
    written = WriteOutput(PartJson(part).dump() + "\n", bot.json, "the partial report", error);
  } else {
    written = WriteBotReport(reports, info, bot.json, error);
  }
  // Asked only when the report was written, so that a replay error does not replace the report's
  // own.
  if (written && replays)
    error = replays->Error();
  if (!written || !error.empty()) {
    std::fprintf(stderr, "chipfall bot: %s\n", error.c_str());
    return 1;
  }
  return BotExitCode(reports);
}

} // namespace chipfall::app
