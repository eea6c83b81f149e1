#pragma once

#include "app/scenario.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace chipfall::testsupport {

// A 5 x 5 level of colour groups with no line, where swapping the top chip of column 2
// down completes 1 1 1 in the top row; it is at rest long before frame 300.
inline const std::string kOneSwapLevel =
    std::string(CHIPFALL_SOURCE_DIR) + "/tests/fixtures/one-swap-line.json";

// Runs `chipfall run` in this process with these words (the level file first) and gives
// its final state. Flags that do not parse, or a run that fails, fail the test and give
// an empty state.
inline nlohmann::ordered_json RunState(const std::vector<std::string>& args) {
  std::string error;
  const auto options = app::ParseCommandLine(app::Command::Run, args, error);
  EXPECT_TRUE(options) << error;
  if (!options)
    return {};
  const app::ScenarioResult result = app::RunScenario(*options);
  EXPECT_EQ(result.exitCode, 0) << result.error;
  return result.state;
}

// The same, a scripted scenario of kOneSwapLevel with the given flags.
inline nlohmann::ordered_json RunScenarioState(const std::vector<std::string>& flags) {
  std::vector<std::string> args{kOneSwapLevel};
  args.insert(args.end(), flags.begin(), flags.end());
  return RunState(args);
}

} // namespace chipfall::testsupport
