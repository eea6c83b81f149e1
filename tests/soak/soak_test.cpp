// The soak: random swaps over every level and many seeds, with the rules of a resting
// board checked before every move. CI plays a few seeds per level; tools/soak.sh sets
// CHIPFALL_SOAK_PLAYS for a long run.
#include "content/level_file.hpp"
#include "tests/soak/random_level.hpp"
#include "tests/soak/soak_play.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace chipfall::soak {
namespace {

// Plays per level: a few in CI, CHIPFALL_SOAK_PLAYS for a long run.
int PlaysPerLevel(int ciPlays) {
  const char* text = std::getenv("CHIPFALL_SOAK_PLAYS");
  return text && std::atoi(text) > 0 ? std::atoi(text) : ciPlays;
}

std::vector<std::filesystem::path> SoakLevelFiles() {
  std::vector<std::filesystem::path> files =
      content::ListLevelFiles(std::string(CHIPFALL_SOURCE_DIR) + "/content/levels");
  for (const auto& entry :
       std::filesystem::directory_iterator(std::string(CHIPFALL_SOURCE_DIR) + "/tests/golden"))
    if (entry.path().filename().string().rfind("golden-", 0) == 0 && entry.path().extension() == ".json")
      files.push_back(entry.path());
  return files;
}

// What a soak test played, printed at its end so a long run shows how much it did.
struct Tally {
  int plays = 0;
  long swaps = 0;
  long frames = 0;
  ~Tally() { std::cout << "soak: " << plays << " plays, " << swaps << " swaps, " << frames << " frames\n"; }
};

// Plays the level with seeds first.. and reports each play's faults with the runner's
// command that repeats it; `file` is the level's file, `name` how the report calls it.
void Soak(const LevelProfile& level, const std::string& name, const std::string& file, unsigned first,
          int plays, Tally& tally) {
  for (int i = 0; i < plays; ++i) {
    const unsigned seed = first + static_cast<unsigned>(i);
    const SoakOutcome outcome = PlaySoak(level, seed);
    tally.plays += 1;
    tally.swaps += static_cast<long>(outcome.swaps.size());
    tally.frames += outcome.frames;
    EXPECT_FALSE(outcome.swaps.empty()) << name << " seed " << seed << ": the soak never moved";
    if (outcome.faults.empty())
      continue;
    for (const std::string& fault : outcome.faults)
      ADD_FAILURE() << name << " seed " << seed << ": " << fault;
    ADD_FAILURE() << "repeat with: " << app::ReplayCommand(file, seed, outcome);
  }
}

TEST(Soak, EveryLevelFilePlaysToItsEnd) {
  const std::vector<std::filesystem::path> files = SoakLevelFiles();
  ASSERT_GE(files.size(), 10u);
  const int plays = PlaysPerLevel(2);
  Tally tally;
  for (const std::filesystem::path& file : files)
    Soak(content::LoadLevelFile(file), file.filename().string(), file.string(), 1, plays, tally);
}

TEST(Soak, RandomLevelsPlayToTheirEnd) {
  const int levels = 20 * PlaysPerLevel(1);
  Tally tally;
  for (int i = 0; i < levels; ++i) {
    const unsigned seed = 1000 + static_cast<unsigned>(i);
    std::mt19937 pick(seed);
    const LevelProfile level = RandomLevel(pick);
    const std::string file = "random-" + std::to_string(seed) + ".json";
    Soak(level,
         "random level " + std::to_string(seed) + " (save it as " + file + "):\n" +
             content::LevelToText(level),
         file, seed, 1, tally);
  }
}

} // namespace
} // namespace chipfall::soak
