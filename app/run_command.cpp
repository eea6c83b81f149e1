#include "app/commands.hpp"
#include "content/scenario.hpp"

#include <cstdio>

namespace chipfall::app {

int RunCommand(const Args& args) {
  content::ScenarioUsageError usage;
  const auto options = content::ParseScenarioArgs(args, usage);
  if (!options) {
    std::fprintf(stderr, "chipfall run: %s\n", usage.message.c_str());
    return 2;
  }
  const content::ScenarioResult result = content::RunScenario(*options);
  if (result.exitCode != 0) {
    std::fprintf(stderr, "chipfall run: %s\n", result.error.c_str());
    return result.exitCode;
  }
  std::string error;
  if (!options->dump.empty() && !content::WriteState(result.state, options->dump, error)) {
    std::fprintf(stderr, "chipfall run: %s\n", error.c_str());
    return 1;
  }
  return 0;
}

} // namespace chipfall::app
