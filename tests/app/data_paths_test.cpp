// The program finds its levels through the data folder, and says so when it cannot.
#include "tests/support/run_program.hpp"
#include "tests/support/scoped_env.hpp"
#include "tests/support/temp_path.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace chipfall::testing {
namespace {

namespace fs = std::filesystem;
using testsupport::RunProgram;
using testsupport::ScopedEnv;

// Taken from the source tree, so the files to copy are found whatever CHIPFALL_DATA_PATH is set
// to.
const fs::path kLevels = fs::path(CHIPFALL_SOURCE_DIR) / "content" / "levels";

TEST(DataPaths, TheLevelListComesFromChipfallDataPath) {
  const fs::path data = testsupport::TempPath("data_paths_two");
  // A run that stopped early can leave the folder behind, and copy_file fails when its target
  // exists.
  fs::remove_all(data);
  fs::create_directories(data / "levels");
  // Listed in file-name order, whatever order they were copied in.
  fs::copy_file(kLevels / "03-jelly-garden.json", data / "levels" / "b.json");
  fs::copy_file(kLevels / "01-first-steps.json", data / "levels" / "a.json");
  // Has to stand before RunProgram, so that the program starts with the variable set.
  const ScopedEnv env("CHIPFALL_DATA_PATH", data.string());
  const auto run = RunProgram("levels list");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out,
            (data / "levels" / "a.json").string() + "\n" + (data / "levels" / "b.json").string() + "\n");
  fs::remove_all(data);
}

TEST(DataPaths, WithoutLevelsTheLevelListIsAnErrorThatSaysWhatToDo) {
  const fs::path data = testsupport::TempPath("data_paths_none");
  fs::remove_all(data);
  fs::create_directories(data);
  struct Case {
    const char* what;
    bool levelsFolder;
    const char* command;
    const char* says;
  };
  // The order matters: the levels folder, once made, stays for the later rows, so those without it
  // must come first.
  const Case cases[] = {
      {"no levels folder: play", false, "play", "CHIPFALL_DATA_PATH"},
      {"no levels folder: list", false, "levels list", "CHIPFALL_DATA_PATH"},
      {"an empty levels folder", true, "play", "no level files"},
      {"an empty levels folder: list", true, "levels list", "no level files"},
  };
  const ScopedEnv env("CHIPFALL_DATA_PATH", data.string());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.levelsFolder)
      fs::create_directories(data / "levels");
    const auto run = RunProgram(c.command);
    // A missing level folder is a failure at run time, told apart from a usage fault, which exits
    // with 2.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    // The message must also name the folder that was searched, so the user can see which path to
    // correct.
    EXPECT_NE(run.err.find(data.string()), std::string::npos) << run.err;
  }
  fs::remove_all(data);
}

} // namespace
} // namespace chipfall::testing
