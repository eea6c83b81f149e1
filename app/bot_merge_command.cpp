/*
 * Turns the partial reports of several bot shards into one report. The words are sorted into part
 * files and a --json target, each part is read with ReadPart, MergeParts joins them and fills in
 * the run's info, and WriteBotReport puts out the result. Usage faults and bad parts end with exit
 * code 2 before a report is written, a failed write ends with 1, and otherwise BotExitCode judges
 * the merged reports.
 */
#include "app/bot/bot_parts.hpp"
#include "app/bot/report_output.hpp"
#include "app/commands.hpp"
#include "engine/core/printable_text.hpp"

#include <cstdio>
#include <fstream>
#include <iterator>

namespace chipfall::app {

namespace {

constexpr const char* kUsage = "usage: chipfall bot merge PART.json... [--json FILE|-]\n";

int UsageFault(const std::string& message) {
  std::fprintf(stderr, "chipfall bot merge: %s\n%s", engine::PrintableText(message).c_str(), kUsage);
  return 2;
}

} // namespace

int BotMergeCommand(const Args& args) {
  std::vector<std::string> files;
  std::string json;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& word = args[i];
    if (word == "--help") {
      std::printf(
          "%sMerges the partial reports of `chipfall bot --shard K/N` (every shard of one run) into\n"
          "the report one machine writes for the same levels, plays, seed and policy (docs/bot.md).\n\n"
          "flags:\n  --json FILE|-                 write the report as JSON too, '-' to standard "
          "output instead of the table\n",
          kUsage);
      return 0;
    }
    if (word == "--json" || word.rfind("--json=", 0) == 0) {
      if (word == "--json" && i + 1 >= args.size())
        return UsageFault("--json needs a value");
      // substr(7) skips the seven characters of `--json=`, so `--json=out.json` gives `out.json`.
      // The spaced form takes the next word and moves i past it, or that word would be collected
      // as a part.
      json = word == "--json" ? args[++i] : word.substr(7);
      if (json.empty())
        return UsageFault("--json needs a file name or '-'");
      continue;
    }
    // A lone '-' is one character long, so it is no flag and goes on as a file name.
    if (word.size() > 1 && word[0] == '-')
      return UsageFault("'" + word + "' is not a flag of chipfall bot merge");
    files.push_back(word);
  }
  if (files.empty())
    return UsageFault("no part given");

  // Every part is read and checked before anything is written.
  std::vector<LevelReport> reports;
  BotRunInfo info;
  try {
    std::vector<std::pair<std::string, BotPart>> parts;
    for (const std::string& file : files) {
      std::ifstream in(file, std::ios::binary);
      if (!in)
        throw PartError(file + ": cannot be read");
      parts.emplace_back(file, ReadPart({std::istreambuf_iterator<char>(in), {}}, file));
    }
    reports = MergeParts(parts, info);
  } catch (const PartError& e) {
    std::fprintf(stderr, "chipfall bot merge: %s\n", engine::PrintableText(e.what()).c_str());
    return 2;
  }
  std::string error;
  if (!WriteBotReport(reports, info, json, error)) {
    std::fprintf(stderr, "chipfall bot merge: %s\n", error.c_str());
    return 1;
  }
  return BotExitCode(reports);
}

} // namespace chipfall::app
