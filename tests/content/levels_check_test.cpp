/*
 * Tests the level files in the source tree in two ways. The first tests run the built program
 * through the shell: Chipfall quotes the words, sends both streams to files in a TempDir and
 * returns them with the exit code. The others load the same files directly, to check which
 * features the set covers and that the first chips can be coloured on many seeds.
 */
#include "content/level_file.hpp"
#include "engine/runtime.hpp"
#include "game/level/field.hpp"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using chipfall::FieldTarget;
using chipfall::LevelProfile;

namespace {

const fs::path kLevels = fs::path(CHIPFALL_SOURCE_DIR) / "content" / "levels";

struct ProgramRun {
  // Stays -1 when the program did not exit by itself, for example when a signal ended it, so a
  // crash cannot match an expected exit code.
  int code = -1;
  std::string out;
  std::string err;
};

std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Makes one shell word of any text without a null byte. Single quotes switch off the shell's
// special characters, and a quote inside is closed, escaped and reopened: it's becomes 'it'\''s'.
std::string Quote(const std::string& s) {
  std::string q = "'";
  for (char c : s)
    q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

struct TempDir {
  fs::path path;
  TempDir() {
    std::random_device rd;
    path = fs::temp_directory_path() / ("chipfall-check-test-" + std::to_string(rd()));
    fs::create_directories(path);
  }
  ~TempDir() {
    // Taking the error code keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

// Runs the real program with these words, capturing both streams.
ProgramRun Chipfall(const std::vector<std::string>& words, const TempDir& dir) {
  std::string command = Quote(CHIPFALL_BINARY);
  for (const auto& w : words) {
    command += ' ';
    command += Quote(w);
  }
  const fs::path out = dir.path / "stdout.txt";
  const fs::path err = dir.path / "stderr.txt";
  // The redirections themselves stay outside the quotes, or the shell would pass them on as words.
  // Each run in the same folder overwrites both files, so their contents are read before
  // returning.
  command += " >" + Quote(out.string()) + " 2>" + Quote(err.string());
  const int status = std::system(command.c_str());
  ProgramRun run;
  // system() returns a wait status, not the exit code, which has to be extracted.
  run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.out = Slurp(out);
  run.err = Slurp(err);
  return run;
}

std::vector<std::string> StarterFiles() {
  std::vector<std::string> files;
  for (const auto& p : chipfall::content::ListLevelFiles(kLevels))
    files.push_back(p.string());
  return files;
}

} // namespace

TEST(LevelsCheck, EveryStarterLevelPasses) {
  TempDir dir;
  const auto files = StarterFiles();
  // Without this check an empty list would run the command with no files, which is a usage error.
  ASSERT_GE(files.size(), 8u);
  std::vector<std::string> words = {"levels", "check"};
  words.insert(words.end(), files.begin(), files.end());
  const ProgramRun run = Chipfall(words, dir);
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.err, "");
  std::string expected;
  // Expects one line for each file, in the order of the arguments.
  for (const auto& f : files)
    expected += "OK " + f + "\n";
  EXPECT_EQ(run.out, expected);
}

TEST(LevelsCheck, ABrokenCopyIsReportedAndFailsTheRun) {
  TempDir dir;
  const auto files = StarterFiles();
  ASSERT_FALSE(files.empty());
  std::string text = Slurp(files[0]);
  const auto at = text.find("\"chipCount\": ");
  ASSERT_NE(at, std::string::npos);
  // Replaces 14 characters, the key with its colon, the space and one digit, so it works whichever
  // digit the file has.
  text.replace(at, std::string("\"chipCount\": 5").size(), "\"chipCount\": 9");
  const fs::path broken = dir.path / fs::path(files[0]).filename();
  std::ofstream(broken, std::ios::binary) << text;
  const fs::path notJson = dir.path / "notes.json";
  std::ofstream(notJson, std::ios::binary) << "level one: easy";

  const ProgramRun run = Chipfall({"levels", "check", files[1], broken.string(), notJson.string()}, dir);
  EXPECT_EQ(run.code, 1);
  // The good file is still reported as OK although the other two fail, so one bad file does not
  // stop the run.
  EXPECT_EQ(run.out, "OK " + files[1] + "\n");
  std::istringstream lines(run.err);
  std::string first, second, extra;
  std::getline(lines, first);
  std::getline(lines, second);
  EXPECT_EQ(first, broken.string() + ": chipCount: must be from 1 to 6, not 9");
  EXPECT_EQ(second.rfind(notJson.string() + ": not valid JSON (", 0), 0u) << second;
  // A third line would mean that a broken file was reported more than once.
  EXPECT_FALSE(std::getline(lines, extra)) << extra;

  const ProgramRun missing = Chipfall({"levels", "check", (dir.path / "absent.json").string()}, dir);
  EXPECT_EQ(missing.code, 1);
  EXPECT_EQ(missing.err, (dir.path / "absent.json").string() + ": no such file\n");
}

TEST(LevelsCheck, UsageErrorsExitTwo) {
  TempDir dir;
  // The lists are a missing subcommand, a check without files and an unknown subcommand.
  for (const auto& words : std::vector<std::vector<std::string>>{
           {"levels"}, {"levels", "check"}, {"levels", "verify", "a.json"}}) {
    const ProgramRun run = Chipfall(words, dir);
    EXPECT_EQ(run.code, 2) << words.size();
    EXPECT_NE(run.err.find("usage: chipfall levels check FILE..."), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
  }
  const ProgramRun help = Chipfall({"levels", "--help"}, dir);
  EXPECT_EQ(help.code, 0);
  EXPECT_NE(help.out.find("usage:"), std::string::npos);
}

TEST(StarterLevels, CoverTheGoalsAndFeatures) {
  std::set<FieldTarget> targets;
  bool holes = false, wallsV = false, wallsH = false, groups = false, powerups = false, twelve = false,
       small = false;
  std::set<int> blockLevels, jellyLevels;
  int upToNine = 0;
  const auto files = StarterFiles();
  for (const auto& f : files) {
    const LevelProfile p = chipfall::content::LoadLevelFile(f);
    targets.insert(p.target);
    twelve = twelve || (p.width == 12 && p.height == 12);
    small = small || p.width * p.height <= 25;
    // Adds 1 when the comparison is true and 0 otherwise.
    upToNine += p.width <= 9 && p.height <= 9;
    for (int y = 0; y < p.height; y++)
      for (int x = 0; x < p.width; x++) {
        holes = holes || !p.GetSlot(x, y);
        wallsV = wallsV || p.GetWallV(x, y);
        wallsH = wallsH || p.GetWallH(x, y);
        groups = groups || p.GetChip(x, y) >= 1;
        powerups = powerups || p.GetPowerup(x, y) >= 1;
        if (p.GetBlock(x, y) > 0)
          blockLevels.insert(p.GetBlock(x, y));
        if (p.GetJelly(x, y) > 0)
          jellyLevels.insert(p.GetJelly(x, y));
      }
  }
  EXPECT_EQ(targets, (std::set<FieldTarget>{FieldTarget::Score, FieldTarget::Timer, FieldTarget::Jelly}));
  EXPECT_TRUE(holes && wallsV && wallsH && groups && powerups && twelve && small);
  EXPECT_EQ(blockLevels, (std::set<int>{1, 2, 3}));
  EXPECT_EQ(jellyLevels, (std::set<int>{1, 2}));
  // Tests for at least three quarters without the rounding of a division: with 8 files, 6 small
  // ones give 24 >= 24 and pass, while 5 give 20 and fail.
  EXPECT_GE(upToNine * 4, static_cast<int>(files.size()) * 3) << "most levels are at most 9 x 9";
}

TEST(StarterLevels, InitialColoursAlwaysFit) {
  // No starter level may lean on the redraw fallback, on any seed.
  for (const auto& f : StarterFiles()) {
    const LevelProfile p = chipfall::content::LoadLevelFile(f);
    for (uint64_t seed = 1; seed <= 40; seed++) {
      engine::Runtime rt(seed);
      // Has to be attached before the chips are generated, so that a warning from the fallback is
      // counted.
      engine::LogCapture log(rt.log);
      chipfall::Field field(p.width, p.height);
      field.chipCount = p.chipCount;
      chipfall::CopyProfile(p, field);
      field.FirstChipGeneration(rt);
      ASSERT_EQ(log.Count(engine::LogLevel::Warning), 0) << f << " seed " << seed;
      // A usable cell without a chip is acceptable only where the level file asks for one with -1.
      for (int x = 0; x < p.width; x++)
        for (int y = 0; y < p.height; y++)
          if (field.slots(x, y) && field.blocks(x, y) == 0 && field.chips(x, y) < 0) {
            // The field counts rows from the bottom and the profile from the top: with height 9,
            // field row 0 is profile row 8.
            EXPECT_EQ(p.GetChip(x, p.height - 1 - y), -1) << f << " cell " << x << "," << y;
          }
    }
  }
}
