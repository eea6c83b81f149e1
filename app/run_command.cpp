/*
 * Carries out the run command: reads the options, plays the scenario or the recording named by
 * --replay, and writes the final state, to standard output unless --dump names a file; failures go
 * to standard error.
 */
#include "app/commands.hpp"
#include "app/recording/replay.hpp"
#include "app/scenario.hpp"
#include "app/state_dump.hpp"

#include <cstdio>

namespace chipfall::app {

int RunCommand(const Args& args) {
  int exitCode = 0;
  const std::optional<CommandOptions> options = ReadCommandLine(Command::Run, args, exitCode);
  if (!options)
    return exitCode;
  const ScenarioResult result = options->replay.empty() ? RunScenario(*options) : ReplayRecording(*options);
  if (result.exitCode != 0) {
    std::fprintf(stderr, "chipfall run: %s\n", result.error.c_str());
    return result.exitCode;
  }
  std::string error;
  if (!WriteState(result.state, options->dump.empty() ? "-" : options->dump, error)) {
    std::fprintf(stderr, "chipfall run: %s\n", error.c_str());
    return 1;
  }
  return 0;
}

} // namespace chipfall::app
