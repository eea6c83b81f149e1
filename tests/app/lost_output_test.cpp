// Output that cannot be written (a full disk, here /dev/full) is a failed command, not a
// silent exit 0.

#include "tests/support/run_program.hpp"
#include "tests/support/scenario_run.hpp"
#include "tests/support/temp_path.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using chipfall::testsupport::ProgramRun;
using chipfall::testsupport::RunProgram;

const std::string kLevel = "\"" + chipfall::testsupport::kOneSwapLevel + "\"";

TEST(LostOutput, AFullStandardOutputFailsTheCommand) {
  if (!std::filesystem::exists("/dev/full"))
    GTEST_SKIP() << "no /dev/full";
  struct Case {
    std::string args;
    std::string message;
  };
  const Case cases[] = {
      {"run " + kLevel + " --frames 5 --dump -", "chipfall run: cannot write the state to standard output\n"},
      {"run " + kLevel + " --frames 5", "chipfall run: cannot write the state to standard output\n"},
      {"run " + kLevel + " --frames 5 --dump /dev/full", "chipfall run: cannot write '/dev/full'\n"},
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

} // namespace
