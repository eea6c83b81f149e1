// No output flag may overwrite the player's progress: the progress file and the files the
// store keeps beside it are refused by any name, before anything is played.

#include "tests/support/run_program.hpp"
#include "tests/support/scenario_run.hpp"
#include "tests/support/scoped_env.hpp"
#include "tests/support/temp_path.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;
using chipfall::testsupport::RunProgram;

// Wraps the path in double quotes so that one with spaces reaches the program as a single
// argument. Nothing inside is escaped, so the path must not hold a double quote itself.
std::string Quoted(const fs::path& path) {
  std::string quoted = "\"";
  quoted += path.string();
  quoted += '"';
  return quoted;
}

TEST(OutputPaths, TheProgressAndItsFilesAreRefusedAsOutput) {
  const fs::path data = chipfall::testsupport::TempPath("output-paths");
  fs::remove_all(data);
  // The folder sub has to exist for sub/../progress.json to resolve on disk to the progress file.
  fs::create_directories(data / "sub");
  const fs::path progress = data / "progress.json";
  const std::string kept = "{\"Best_Score_1\": 900, \"Complete_1\": 1}\n";
  std::ofstream(progress) << kept;
  // This name has nothing in common with progress.json, so only following the link shows where a
  // write would land.
  fs::create_symlink(progress, data / "link.json");
  const chipfall::testsupport::ScopedEnv env("CHIPFALL_DATA_DIR", data.string());
  const std::string level = Quoted(chipfall::testsupport::kOneSwapLevel);
  struct Case {
    std::string args;
    const char* flag;
  };
  // The value of --dump is given both after a space and after an equals sign. The .damaged-1 file
  // does not exist, so that case must be refused by its name alone.
  const Case cases[] = {
      {"run " + level + " --frames 3 --dump " + Quoted(progress), "--dump"},
      {"run " + level + " --frames 3 --dump=" + Quoted(data / "sub" / ".." / "progress.json"), "--dump"},
      {"run " + level + " --frames 3 --dump " + Quoted(data / "progress.json.lock"), "--dump"},
      {"run " + level + " --frames 3 --dump " + Quoted(data / "progress.json.damaged-1"), "--dump"},
      {"run " + level + " --frames 3 --dump " + Quoted(data / "link.json"), "--dump"},
      {"bot " + level + " --plays 1 --json " + Quoted(progress), "--json"},
      {"bot " + level + " --plays 1 --replay " + Quoted(progress), "--replay"},
#ifdef CHIPFALL_HAS_SDL
      {"play " + level + " --frames 3 --screenshot " + Quoted(progress), "--screenshot"},
      {"play " + level + " --frames 3 --record " + Quoted(progress), "--record"},
#endif
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const auto run = RunProgram(c.args);
    // Exit code 2 marks a usage fault; a write that was tried and failed would end with 1.
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find(std::string(c.flag) + " will not write to"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "") << "nothing was played";
    // Read back inside the loop, so that a change to the progress is reported under the case that
    // made it.
    std::ifstream in(progress);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), kept);
    EXPECT_FALSE(fs::exists(data / "progress.json.damaged-1"));
  }
  // Beside the progress, any other name is the player's to use.
  const auto run = RunProgram("run " + level + " --frames 3 --dump " + Quoted(data / "dump.json"));
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(fs::is_regular_file(data / "dump.json"));
  fs::remove_all(data);
}

} // namespace
