// chipfall play --jvm: the window's game on the Java service, run offscreen.

#include "tests/support/run_program.hpp"
#include "tests/support/temp_path.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

namespace {

using chipfall::testsupport::RunProgram;

#ifdef CHIPFALL_HAS_SDL
TEST(PlayWithJvm, TheLevelListAsksTheJavaServiceForABanner) {
  const std::string shot = chipfall::testsupport::TempPath("jvm-play.png").string();
  struct Case {
    const char* flags;
    bool simulated;
  };
  // Both runs must ask for the banner; only the run without --jvm may say that the services are
  // simulated.
  const Case cases[] = {{"--jvm", false}, {"", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    const auto run =
        RunProgram(std::string("play ") + c.flags + " --frames 5 --screenshot \"" + shot + "\" --dump -");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("播放广告，type：AT_Banner_Bottom,placeId:Banner"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("No Java service") != std::string::npos, c.simulated) << run.out;
    EXPECT_EQ(run.err.find("error"), std::string::npos) << run.err;
  }
}
#endif

TEST(PlayWithJvm, AVmOrServiceThatCannotBeHadEndsThePlayBeforeItStarts) {
  const std::string garbage = chipfall::testsupport::TempPath("garbage.jar").string();
  // The temporary stream closes at the end of the statement, so the text is written out before the
  // program looks at it.
  std::ofstream(garbage) << "no jar at all";
  struct Case {
    const char* variable;
    std::string value;
    std::string says;
  };
  // The cases fail at different steps: no VM library, no jar at the path, and a file that is there
  // but is no zip archive.
  const Case cases[] = {
      {"JAVA_HOME", "/nonexistent", "chipfall: --jvm: cannot load /nonexistent/lib/server/libjvm.so"},
      {"CHIPFALL_SERVICE_JAR", "/nonexistent.jar",
       "chipfall: --jvm: the Java service /nonexistent.jar does not exist"},
      {"CHIPFALL_SERVICE_JAR", garbage,
       "chipfall: --jvm: the Java service " + garbage + " is not a jar (no zip archive)"},
  };
  const std::string shot = chipfall::testsupport::TempPath("jvm-fails.png").string();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.variable);
    const char* was = std::getenv(c.variable);
    // The value is copied because setenv may invalidate the pointer getenv returned. An unset
    // variable is kept apart from an empty one, so that it is unset again afterwards.
    const std::optional<std::string> old = was ? std::optional<std::string>(was) : std::nullopt;
    ::setenv(c.variable, c.value.c_str(), 1);
    // The program inherits the changed variable, which is put back before the checks so that the
    // next case starts from the old environment.
    const auto run = RunProgram("play --jvm --frames 5 --screenshot \"" + shot + "\"");
    if (old)
      ::setenv(c.variable, old->c_str(), 1);
    else
      ::unsetenv(c.variable);
    EXPECT_EQ(run.exitCode, 1);
    // Searching backwards from position 0 can match only at the start, so the message must open
    // the error output.
    EXPECT_EQ(run.err.rfind(c.says, 0), 0u) << run.err;
  }
}

} // namespace
