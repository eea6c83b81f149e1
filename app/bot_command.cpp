#include "app/bot/bot_report.hpp"
#include "app/bot/bot_run.hpp"
#include "app/bot/progress_bar.hpp"
#include "app/commands.hpp"
#include "app/state_dump.hpp"
#include "content/level_file.hpp"
#include "engine/core/printable_text.hpp"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <thread>

namespace chipfall::app {

namespace {

// A level file as the report names it.
struct LevelFile {
  std::string name;
  std::optional<LevelProfile> profile; // none: it did not load
  std::string error;
};

LevelFile Load(const std::filesystem::path& path) {
  LevelFile file{engine::PrintableText(path.string()), std::nullopt, {}};
  try {
    file.profile = content::LoadLevelFile(path);
  } catch (const std::exception& e) {
    file.error = e.what();
  }
  return file;
}

// DIR/LEVEL-SEED.txt for every play, LEVEL being the file's name without its extension.
bool WriteReplays(const std::string& folder, const std::vector<LevelFile>& files,
                  const std::vector<std::vector<PlayOutcome>>& results, uint64_t firstSeed,
                  std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  size_t played = 0;
  for (const LevelFile& file : files) {
    if (!file.profile)
      continue;
    const std::vector<PlayOutcome>& plays = results[played++];
    const std::string stem = std::filesystem::path(file.name).stem().string();
    for (size_t i = 0; i < plays.size(); ++i) {
      const uint64_t seed = firstSeed + i;
      const std::string path =
          (std::filesystem::path(folder) / (stem + "-" + std::to_string(seed) + ".txt")).string();
      if (!WriteOutput(ReplayCommand(file.name, seed, plays[i]) + "\n", path, "a replay", error))
        return false;
    }
  }
  return true;
}

int DefaultJobs() { return static_cast<int>(std::max(1u, std::thread::hardware_concurrency())); }

} // namespace

int BotCommand(const Args& args) {
  int exitCode = 0;
  const std::optional<CommandOptions> options = ReadCommandLine(Command::Bot, args, exitCode);
  if (!options)
    return exitCode;
  const BotOptions& bot = options->bot;

  // A bad file is reported at once; the others are still played.
  std::vector<LevelFile> files;
  std::vector<LevelProfile> levels;
  bool failed = false;
  for (const std::filesystem::path& path : options->levels) {
    files.push_back(Load(path));
    if (files.back().profile) {
      levels.push_back(*files.back().profile);
    } else {
      std::fprintf(stderr, "chipfall bot: %s\n", files.back().error.c_str());
      failed = true;
    }
  }

  BotSettings settings;
  settings.plays = bot.plays;
  settings.jobs = bot.jobs.value_or(DefaultJobs());
  settings.seed = options->seed;
  settings.policy = *PolicyByName(bot.policy);
  std::optional<ProgressBar> bar;
  if (isatty(STDERR_FILENO))
    bar.emplace(stderr);
  const std::vector<std::vector<PlayOutcome>> results = RunPlays(
      levels, settings,
      bar ? ProgressReport([&](long done, long total) { bar->Show(done, total); }) : ProgressReport());
  if (bar)
    bar->Finish();

  std::vector<LevelReport> reports;
  size_t played = 0;
  for (const LevelFile& file : files) {
    if (!file.profile) {
      reports.push_back(FailedLevel(file.name, file.error));
      continue;
    }
    reports.push_back(Summarise(file.name, *file.profile, settings.seed, results[played++]));
    failed = failed || !reports.back().broken.empty();
  }

  std::string error;
  bool written = true;
  if (bot.json != "-")
    written = WriteOutput(ReportTable(reports), "-", "the report", error);
  if (written && !bot.json.empty())
    written = WriteOutput(ReportJson(reports, {bot.policy, bot.plays, settings.seed}).dump(2) + "\n",
                          bot.json, "the report", error);
  if (written && !bot.replay.empty())
    written = WriteReplays(bot.replay, files, results, settings.seed, error);
  if (!written) {
    std::fprintf(stderr, "chipfall bot: %s\n", error.c_str());
    return 1;
  }
  return failed ? 1 : 0;
}

} // namespace chipfall::app
