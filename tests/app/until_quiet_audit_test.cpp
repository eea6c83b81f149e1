#include "tests/support/scenario_run.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace chipfall::testing {
namespace {

using json = nlohmann::ordered_json;

// 5 x 5, no line on the board; it is at rest long before frame 300.
json RunQuiet(const std::vector<std::string>& flags) { return testsupport::RunScenarioState(flags); }

// The rest that ends a run is counted after the last scripted input, even when that
// input changed nothing and the board had long been quiet before it.
TEST(UntilQuiet, RestIsCountedAfterAnInputThatChangedNothing) {
  struct Case {
    const char* what;
    std::vector<std::string> flags;
    int lastInputFrame; // the frame count at which the last input acted
  };
  // Cell (2, 4) of the 5 x 5 board is at screen (270, 660); 20 pixels is under 5 % of 960.
  const std::vector<Case> cases = {
      {"a swap off the board", {"--swap", "0,0,Left@300"}, 300},
      {"a drag too short to swap", {"--drag", "270,660,270,640@300+4"}, 300 + 4 + 1},
      {"a press on empty space", {"--drag", "5,5,5,200@300+4"}, 300 + 4 + 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> flags = c.flags;
    flags.push_back("--until-quiet");
    const json state = RunQuiet(flags);
    EXPECT_EQ(state["session"]["movesCount"], 10);
    EXPECT_EQ(state["session"]["eventCount"], 1);
    // The input acts in frame lastInputFrame + 1; two quiet seconds follow it.
    EXPECT_EQ(state["frame"], c.lastInputFrame + 1 + 120);
  }
}

// With no scripted input the run ends after the first two quiet seconds.
TEST(UntilQuiet, WithoutInputEndsAfterTheFirstTwoQuietSeconds) {
  const json state = RunQuiet({"--until-quiet"});
  const int frame = state["frame"].get<int>();
  EXPECT_GT(frame, 120);
  EXPECT_LT(frame, 300);
  EXPECT_EQ(state["session"]["gravity"], 0);
  EXPECT_EQ(state["session"]["animate"], 0);
}

} // namespace
} // namespace chipfall::testing
