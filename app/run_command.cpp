#include "app/commands.hpp"
#include "content/scenario.hpp"

#include <cstdio>
#include <fstream>
#include <iostream>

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
  const std::string text = content::StateText(result.state);
  if (options->dump == "-") {
    std::cout << text << std::flush;
  } else if (!options->dump.empty()) {
    std::ofstream out(options->dump, std::ios::binary | std::ios::trunc);
    out << text;
    out.flush();
    if (!out) {
      std::fprintf(stderr, "chipfall run: cannot write '%s'\n", options->dump.c_str());
      return 1;
    }
  }
  return 0;
}

} // namespace chipfall::app
