// Output that cannot be written (a full disk, here /dev/full) is a failed command, not a
// silent exit 0.

#include "tests/support/run_program.hpp"
#include "tests/support/scenario_run.hpp"
#include "tests/support/temp_path.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace {

using chipfall::testsupport::ProgramRun;
using chipfall::testsupport::RunProgram;

// Quoted for the shell, so a path with spaces stays one argument.
const std::string kLevel = "\"" + chipfall::testsupport::kOneSwapLevel + "\"";

// /dev/full is a device that refuses every write; where it is missing or a plain file the
// cases would pass or fail for other reasons.
bool HaveDevFull() { return std::filesystem::is_character_file("/dev/full"); }

TEST(LostOutput, AFullStandardOutputFailsTheCommand) {
  if (!HaveDevFull())
    GTEST_SKIP() << "/dev/full is missing or not a device here, so nothing refuses the writes";
  struct Case {
    std::string args;
    std::string message;
  };
  const Case cases[] = {
      {"run " + kLevel + " --frames 5 --dump -", "chipfall run: cannot write the state to standard output\n"},
      {"run " + kLevel + " --frames 5", "chipfall run: cannot write the state to standard output\n"},
      {"run " + kLevel + " --frames 5 --dump /dev/full",
       "chipfall run: cannot write '/dev/full': No space left on device\n"},
      {"--help", "chipfall: cannot write to standard output\n"},
      {"--version", "chipfall: cannot write to standard output\n"},
      {"run --help", "chipfall: cannot write to standard output\n"},
      {"levels --help", "chipfall levels --help: cannot write to standard output\n"},
      {"levels check " + kLevel, "chipfall levels check: cannot write to standard output\n"},
      {"bot " + kLevel + " --plays 1", "chipfall bot: cannot write the report to standard output\n"},
      {"bot " + kLevel + " --plays 1 --json -", "chipfall bot: cannot write the report to standard output\n"},
#ifdef CHIPFALL_HAS_SDL
      {"play " + kLevel + " --frames 5 --screenshot \"" +
           chipfall::testsupport::TempPath("lost-output.png").string() + "\" --dump -",
       "chipfall: cannot write the state to standard output\n"},
#endif
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const ProgramRun run = RunProgram(c.args + " >/dev/full");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, c.message);
  }
}

// A dump that does not fit (here a file size limit, as a full disk would) leaves the old
// dump as it was, and no half-written file beside it.
TEST(LostOutput, ADumpThatDoesNotFitKeepsTheOldOne) {
  const std::filesystem::path dir = chipfall::testsupport::TempPath("lost-output-dump");
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::filesystem::path dump = dir / "dump.json";
  const std::string old = "{\"the\": \"old dump\"}\n";
  std::ofstream(dump) << old;
  rlimit before{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
  // The dump of a few frames is several kilobytes; the old one and the error fit.
  rlimit small = before;
  small.rlim_cur = 1024;
  const auto previous = std::signal(SIGXFSZ, SIG_IGN); // a write past the limit fails instead
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  const ProgramRun run = RunProgram("run " + kLevel + " --frames 5 --dump \"" + dump.string() + "\"");
  ::setrlimit(RLIMIT_FSIZE, &before);
  std::signal(SIGXFSZ, previous);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("cannot write '" + dump.string() + "': File too large"), std::string::npos)
      << run.err;
  std::ifstream in(dump);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), old);
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    names.push_back(entry.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"dump.json"});
  std::filesystem::remove_all(dir);
}

} // namespace
