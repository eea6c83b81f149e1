#pragma once

#include "app/bot/bot_report.hpp"
#include "app/bot/play_result.hpp"

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>
#include <vector>

namespace chipfall::app {

// Shard `index` of `count` (1-based): a share of every level's plays, so that a run can
// be spread over machines and its parts merged into the report one machine makes.
struct Shard {
  int index = 1;
  int count = 1;
};

// The plays of a level that a shard plays: numbers first .. first + count - 1 of `plays`,
// the shards' ranges following one another.
struct PlayRange {
  int first = 0;
  int count = 0;
};
PlayRange ShardPlays(Shard shard, int plays);

// One level of a partial report.
struct PartLevel {
  std::string file;
  std::string digest; // of the file's bytes, so that every part played the same level
  std::string error;  // the loader's message; nothing else is filled in then
  std::string goal;   // the first target's name
  std::vector<std::string> targets;
  int first = 0;
  std::vector<PlayResult> plays;
  std::vector<BrokenPlay> broken;
};

// What one shard played, for `chipfall bot merge`.
struct BotPart {
  std::string build; // parts of different builds may play differently
  BotRunInfo info;
  Shard shard;
  std::vector<PartLevel> levels;
};

// A part that cannot be merged; the message names the file and what is wrong.
struct PartError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The level of a shard's report, with the digest of the file it came from.
PartLevel PartOf(const LevelReport& report, const std::string& digest, int first,
                 std::vector<PlayResult> plays);

nlohmann::ordered_json PartJson(const BotPart& part);
// Reads the part in `text`, `name` being its file; throws PartError.
BotPart ReadPart(const std::string& text, const std::string& name);
// The reports of the whole run from all of its parts, given in any order, and what the
// run was asked in `info`; throws PartError when they are not the parts of one run.
std::vector<LevelReport> MergeParts(const std::vector<std::pair<std::string, BotPart>>& parts,
                                    BotRunInfo& info);

// This program's build: its version and a digest of its own file where it can be read.
std::string BuildId();
// A digest of the file's bytes, empty when it cannot be read.
std::string FileDigest(const std::string& path);

} // namespace chipfall::app
