/*
 * Splits a bot run's plays among shards, writes what one shard played as JSON, reads it back with
 * every value checked, and joins the shards into the reports of the whole run. PartOf and PartJson
 * make a part; ReadPart parses one through PartReader, and MergeParts compares the parts, orders
 * them by shard number and hands the joined plays to Tally. ShardPlays serves as the shared rule:
 * ReadPart recomputes a shard's range with it and refuses a part whose plays do not fill that
 * range. Damaged or mismatched input ends in a PartError that names the file.
 */
#include "app/bot/bot_parts.hpp"

#include "game/goals/goal_registry.hpp"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <type_traits>
#include <utility>

namespace chipfall::app {

namespace {

using json = nlohmann::ordered_json;

// Parts of this shape; a later change to it raises the number.
constexpr int kPartFormat = 1;

// Takes the hash so far and returns the new one, so a file can be fed block by block with the same
// result as in one piece.
uint64_t Fnv1a64(uint64_t hash, const char* bytes, size_t size) {
  // Each byte goes through unsigned char because plain char may be signed: a byte of 0x80 or more
  // would then widen to a negative number and flip the upper bits, giving other digests on other
  // platforms.
  for (size_t i = 0; i < size; ++i)
    hash = (hash ^ static_cast<unsigned char>(bytes[i])) * 1099511628211ull;
  return hash;
}

// Sixteen digits and the terminator fill the buffer exactly. Leading zeros are kept, so 255
// becomes 00000000000000ff and every digest has the same length.
std::string Hex(uint64_t v) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
  return text;
}

// Reads one part, saying where in it a value is missing or wrong.
class PartReader {
public:
  explicit PartReader(std::string name) : name_(std::move(name)) {}

  // Every check below ends here when it fails. Being [[noreturn]], it lets the callers go on as if
  // the value were good, without a return of their own.
  [[noreturn]] void Fail(const std::string& where, const std::string& what) const {
    throw PartError(name_ + ": damaged: " + where + " " + what);
  }

  const json& At(const json& object, const char* key, const std::string& where) const {
    if (!object.is_object())
      Fail(where, "is not an object");
    // find is used because operator[] on a const object must not be given a key that is absent.
    const auto it = object.find(key);
    if (it == object.end())
      Fail(where, std::string("has no \"") + key + "\"");
    return *it;
  }

  // Both bounds are inclusive. T picks the branch at compile time: a floating type accepts any
  // JSON number, an integer type refuses 3.0 even though its value is whole.
  template <class T> T Number(const json& v, const std::string& where, T low, T high) const {
    if constexpr (std::is_floating_point_v<T>) {
      if (!v.is_number())
        Fail(where, "is not a number");
      const T n = v.get<T>();
      // Written as a negated "inside" test so that a NaN, which fails every comparison, would be
      // refused too.
      if (!(n >= low && n <= high))
        Fail(where, "is out of range");
      return n;
    } else {
      if (!v.is_number_integer())
        Fail(where, "is not a whole number");
      // Whole numbers above INT64_MAX come as unsigned, negative ones as signed.
      const bool inRange =
          v.is_number_unsigned()
              ? std::cmp_greater_equal(v.get<uint64_t>(), low) && std::cmp_less_equal(v.get<uint64_t>(), high)
              : std::cmp_greater_equal(v.get<int64_t>(), low) && std::cmp_less_equal(v.get<int64_t>(), high);
      // The std::cmp functions compare by value across signedness. With plain operators, -1
      // against an unsigned low of 0 would convert to a huge number and pass.
      if (!inRange)
        Fail(where, "is out of range");
      return v.get<T>();
    }
  }

  std::string Text(const json& v, const std::string& where) const {
    if (!v.is_string())
      Fail(where, "is not a text");
    return v.get<std::string>();
  }

  const json& Array(const json& v, const std::string& where) const {
    if (!v.is_array())
      Fail(where, "is not a list");
    return v;
  }

  std::vector<std::string> Texts(const json& v, const std::string& where) const {
    std::vector<std::string> out;
    for (size_t i = 0; i < Array(v, where).size(); ++i)
      out.push_back(Text(v[i], where + "[" + std::to_string(i) + "]"));
    return out;
  }

  // The six values are known by position alone, in the order PartJson writes them: won, stars,
  // score, frames, what was left at the win, and the target bits. Changing one side means changing
  // the other and kPartFormat.
  PlayResult Play(const json& v, const std::string& where) const {
    if (!v.is_array() || v.size() != 6)
      Fail(where, "is not a play's six numbers");
    PlayResult play;
    play.won = Number<int>(v[0], where + "[0]", 0, 1) == 1;
    // The upper bound depends on the flag read just before: a won play may have 0 to 3 stars, a
    // lost one only 0, so [0, 2, ...] is out of range.
    play.stars = static_cast<uint8_t>(Number<int>(v[1], where + "[1]", 0, play.won ? 3 : 0));
    play.score = Number<int32_t>(v[2], where + "[2]", INT32_MIN, INT32_MAX);
    play.frames = Number<int32_t>(v[3], where + "[3]", 0, INT32_MAX);
    if (!v[4].is_null())
      play.leftAtWin = Number<double>(v[4], where + "[4]", -1e9, 1e9);
    if (play.leftAtWin && !play.won)
      Fail(where, "is a lost play with moves or seconds left at a win");
    play.targetsMet = Number<uint64_t>(v[5], where + "[5]", 0, UINT64_MAX);
    return play;
  }

private:
  std::string name_;
};

// What the first part and another must share, said as "seed 2, not 1".
void Compare(const std::string& name, const BotPart& part, const std::string& firstName,
             const BotPart& first) {
  // Throws, so the first difference found is the only one reported, and each later check may rely
  // on the earlier ones having passed.
  const auto differ = [&](const std::string& what) {
    throw PartError(name + " differs from " + firstName + ": " + what);
  };
  if (part.build != first.build)
    differ("played by the build " + part.build + ", not " + first.build);
  if (part.info.policy != first.info.policy)
    differ("policy " + part.info.policy + ", not " + first.info.policy);
  if (part.info.plays != first.info.plays)
    differ(std::to_string(part.info.plays) + " plays, not " + std::to_string(first.info.plays));
  if (part.info.seed != first.info.seed)
    differ("seed " + std::to_string(part.info.seed) + ", not " + std::to_string(first.info.seed));
  if (part.shard.count != first.shard.count)
    differ("a shard of " + std::to_string(part.shard.count) + ", not of " +
           std::to_string(first.shard.count));
  // Must come before the loop, which uses the same index into both lists.
  if (part.levels.size() != first.levels.size())
    differ(std::to_string(part.levels.size()) + " levels, not " + std::to_string(first.levels.size()));
  for (size_t i = 0; i < part.levels.size(); ++i) {
    const PartLevel& a = part.levels[i];
    const PartLevel& b = first.levels[i];
    const std::string which = "level " + std::to_string(i + 1) + " ";
    if (a.file != b.file)
      differ(which + "is " + a.file + ", not " + b.file);
    if (a.digest != b.digest)
      differ(which + "(" + a.file + ") has other contents");
    // MergeParts takes error, goal and targets from the first part alone, which is right only
    // because they are equal here in all parts.
    if (a.error != b.error || a.goal != b.goal || a.targets != b.targets)
      differ(which + "(" + a.file + ") loaded otherwise");
  }
}

} // namespace

// A shard starts where the one before it ends, since both use the same edge. With 10 plays and 3
// shards the edges are 0, 3, 6 and 10, giving ranges of 3, 3 and 4 plays. With fewer plays than
// shards some ranges are empty: 2 plays over 3 shards give 0, 1 and 1. The product is taken in
// long long because a million plays times a million shards does not fit an int.
PlayRange ShardPlays(Shard shard, int plays) {
  const auto edge = [&](int k) {
    return static_cast<int>(static_cast<long long>(plays) * (k - 1) / std::max(shard.count, 1));
  };
  return {edge(shard.index), edge(shard.index + 1) - edge(shard.index)};
}

// The goal is stored by name, as a pointer means nothing to the process that merges. It is
// followed only when error is empty, because a failed level has no goal.
PartLevel PartOf(const LevelReport& report, const std::string& digest, int first,
                 std::vector<PlayResult> plays) {
  PartLevel level;
  level.file = report.file;
  level.digest = digest;
  level.error = report.error;
  if (report.error.empty()) {
    level.goal = report.goal->Name();
    for (const TargetTally& target : report.targets)
      level.targets.push_back(target.name);
    level.first = first;
    level.plays = std::move(plays);
    level.broken = report.broken;
  }
  return level;
}

// Lists start as json::array() so that an empty one is written as [] and not as null, which
// ReadPart would refuse. Values are written unrounded: the merge works its figures out from them
// and should get what a single run gets.
json PartJson(const BotPart& part) {
  json levels = json::array();
  for (const PartLevel& level : part.levels) {
    if (!level.error.empty()) {
      levels.push_back({{"file", level.file}, {"digest", level.digest}, {"error", level.error}});
      continue;
    }
    json plays = json::array();
    for (const PlayResult& p : level.plays)
      plays.push_back({p.won ? 1 : 0, p.stars, p.score, p.frames,
                       p.leftAtWin ? json(*p.leftAtWin) : json(nullptr), p.targetsMet});
    json broken = json::array();
    for (const BrokenPlay& b : level.broken)
      broken.push_back({{"seed", b.seed}, {"faults", b.faults}, {"replay", b.replay}});
    levels.push_back({{"file", level.file},
                      {"digest", level.digest},
                      {"goal", level.goal},
                      {"targets", level.targets},
                      {"first", level.first},
                      {"plays", plays},
                      {"broken", broken}});
  }
  return {
      {"part", kPartFormat},      {"build", part.build},    {"policy", part.info.policy},
      {"plays", part.info.plays}, {"seed", part.info.seed}, {"shard", {part.shard.index, part.shard.count}},
      {"levels", levels}};
}

// The order of reading matters: the format is checked before any other field, the shard's count
// before its index, which it bounds, and the shard before the levels, whose play range follows
// from it.
BotPart ReadPart(const std::string& text, const std::string& name) {
  json doc;
  try {
    doc = json::parse(text);
  } catch (const json::parse_error& e) {
    throw PartError(name + ": damaged or cut short: " + e.what());
  }
  const PartReader r(name);
  if (!doc.is_object() || !doc.contains("part"))
    throw PartError(name + ": not a partial report of chipfall bot --shard");
  if (r.Number<int>(r.At(doc, "part", "the part"), "\"part\"", 0, INT32_MAX) != kPartFormat)
    throw PartError(name + ": a part of another format (" + doc["part"].dump() + ", this build reads " +
                    std::to_string(kPartFormat) + ")");
  BotPart part;
  part.build = r.Text(r.At(doc, "build", "the part"), "\"build\"");
  part.info.policy = r.Text(r.At(doc, "policy", "the part"), "\"policy\"");
  part.info.plays = r.Number<int>(r.At(doc, "plays", "the part"), "\"plays\"", 1, 1'000'000);
  part.info.seed = r.Number<uint64_t>(r.At(doc, "seed", "the part"), "\"seed\"", 0, UINT64_MAX);
  const json& shard = r.At(doc, "shard", "the part");
  if (!shard.is_array() || shard.size() != 2)
    r.Fail("\"shard\"", "is not [K, N]");
  part.shard.count = r.Number<int>(shard[1], "\"shard\"[1]", 1, 1'000'000);
  part.shard.index = r.Number<int>(shard[0], "\"shard\"[0]", 1, part.shard.count);
  const PlayRange range = ShardPlays(part.shard, part.info.plays);
  const json& levels = r.Array(r.At(doc, "levels", "the part"), "\"levels\"");
  for (size_t i = 0; i < levels.size(); ++i) {
    const std::string where = "levels[" + std::to_string(i) + "]";
    const json& l = levels[i];
    PartLevel level;
    level.file = r.Text(r.At(l, "file", where), where + ".file");
    level.digest = r.Text(r.At(l, "digest", where), where + ".digest");
    // A level that failed to load has only its file, digest and error, so the remaining fields are
    // not asked for.
    if (l.is_object() && l.contains("error")) {
      level.error = r.Text(l["error"], where + ".error");
      part.levels.push_back(std::move(level));
      continue;
    }
    level.goal = r.Text(r.At(l, "goal", where), where + ".goal");
    level.targets = r.Texts(r.At(l, "targets", where), where + ".targets");
    level.first = r.Number<int>(r.At(l, "first", where), where + ".first", 0, part.info.plays);
    const json& plays = r.Array(r.At(l, "plays", where), where + ".plays");
    // With 10 plays, shard 2 of 3 must say first 3 and hold exactly 3 plays. Together with
    // MergeParts' check for missing shards, this makes the joined list complete and free of
    // overlaps.
    if (level.first != range.first || static_cast<int>(plays.size()) != range.count)
      r.Fail(where, "holds plays " + std::to_string(level.first) + " to " +
                        std::to_string(level.first + static_cast<int>(plays.size()) - 1) + ", not shard " +
                        std::to_string(part.shard.index) + "'s " + std::to_string(range.first) + " to " +
                        std::to_string(range.first + range.count - 1));
    for (size_t p = 0; p < plays.size(); ++p)
      level.plays.push_back(r.Play(plays[p], where + ".plays[" + std::to_string(p) + "]"));
    const json& broken = r.Array(r.At(l, "broken", where), where + ".broken");
    for (size_t b = 0; b < broken.size(); ++b) {
      const std::string at = where + ".broken[" + std::to_string(b) + "]";
      BrokenPlay play;
      // Only a play of this shard can be one of its broken plays.
      if (range.count == 0)
        r.Fail(at, "is a broken play of a shard without plays");
      // A play's seed is the run's seed plus its number, as RunPlays deals them out. For seed 100
      // and the range of plays 3 to 5, only 103 to 105 are accepted.
      const uint64_t firstSeed = part.info.seed + static_cast<uint64_t>(range.first);
      play.seed = r.Number<uint64_t>(r.At(broken[b], "seed", at), at + ".seed", firstSeed,
                                     firstSeed + static_cast<uint64_t>(std::max(range.count - 1, 0)));
      play.faults = r.Texts(r.At(broken[b], "faults", at), at + ".faults");
      play.replay = r.Text(r.At(broken[b], "replay", at), at + ".replay");
      level.broken.push_back(std::move(play));
    }
    part.levels.push_back(std::move(level));
  }
  return part;
}

// All checks on the set of parts come first: same run, no shard twice, none missing. Only then are
// the levels joined, so the loops below can index every part alike.
std::vector<LevelReport> MergeParts(const std::vector<std::pair<std::string, BotPart>>& parts,
                                    BotRunInfo& info) {
  if (parts.empty())
    throw PartError("no part to merge");
  const auto& [firstName, first] = parts.front();
  // Each shard once: by its number, whatever order the files came in.
  std::map<int, const std::pair<std::string, BotPart>*> shards;
  // The map keeps pointers into `parts`, which outlives it and is not changed here. The first part
  // is also compared with itself, which simply passes.
  for (const auto& named : parts) {
    Compare(named.first, named.second, firstName, first);
    const auto [at, added] = shards.emplace(named.second.shard.index, &named);
    if (!added)
      throw PartError(at->second->first + " and " + named.first + " are both shard " +
                      std::to_string(named.second.shard.index) + " of " + std::to_string(first.shard.count));
  }
  for (int k = 1; k <= first.shard.count; ++k)
    if (!shards.contains(k))
      throw PartError("shard " + std::to_string(k) + " of " + std::to_string(first.shard.count) +
                      " is missing (the parts given: " + std::to_string(parts.size()) + ")");

  info = first.info;
  std::vector<LevelReport> reports;
  for (size_t i = 0; i < first.levels.size(); ++i) {
    const PartLevel& head = first.levels[i];
    if (!head.error.empty()) {
      reports.push_back(FailedLevel(head.file, head.error));
      continue;
    }
    LevelReport report;
    report.file = head.file;
    report.goal = GoalRegistry::Find(head.goal);
    if (!report.goal)
      throw PartError(firstName + ": level " + head.file + " has the goal \"" + head.goal +
                      "\", which this build does not know");
    for (const std::string& name : head.targets)
      report.targets.push_back({name, 0});
    std::vector<PlayResult> plays;
    plays.reserve(static_cast<size_t>(first.info.plays));
    // The map iterates by ascending shard number, so the plays line up in the order of their
    // numbers, however the files were given.
    for (const auto& [k, named] : shards) {
      const PartLevel& level = named->second.levels[i];
      plays.insert(plays.end(), level.plays.begin(), level.plays.end());
      report.broken.insert(report.broken.end(), level.broken.begin(), level.broken.end());
    }
    // Percentiles and interval bounds cannot be combined from those of the shards, so they are
    // computed afresh from all plays.
    Tally(report, plays);
    reports.push_back(std::move(report));
  }
  return reports;
}

std::string FileDigest(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in)
    return {};
  uint64_t hash = 14695981039346656037ull;
  char buffer[1 << 16];
  // The last block is usually shorter than the buffer: read then reports failure, but gcount still
  // tells how many bytes arrived. The next read gets none and ends the loop. An empty file
  // therefore still has a digest, unlike one that cannot be opened.
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0)
    hash = Fnv1a64(hash, buffer, static_cast<size_t>(in.gcount()));
  return Hex(hash);
}

// Where /proc/self/exe cannot be opened, as on systems without it, the id is the version alone.
std::string BuildId() {
  std::string id = std::string("chipfall ") + CHIPFALL_VERSION;
  // The same version built twice may still play otherwise; the program's own bytes tell.
  if (const std::string self = FileDigest("/proc/self/exe"); !self.empty())
    id += " " + self;
  return id;
}

} // namespace chipfall::app
