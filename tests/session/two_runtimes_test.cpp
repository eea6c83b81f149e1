// Two plays at once, each in its own runtime on its own thread, must end exactly as they
// do alone: nothing a game keeps (singletons, registries, counters, the current level,
// the random source) may be shared between runtimes.
#include "app/command_line.hpp"
#include "app/scenario.hpp"
#include "app/state_dump.hpp"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace chipfall {
namespace {

struct Play {
  std::string level; // under content/levels
  int seed;
  int frames;
  std::vector<std::string> swaps;
};

// Plays of the golden corpus: a jelly level with power-ups and a timed level.
const Play kJelly{"07-double-jelly.json",
                  7,
                  1950,
                  {"3,0,Top@90", "4,7,Top@165", "2,6,Top@270", "4,6,Right@345", "2,7,Top@510", "6,1,Top@705",
                   "2,2,Top@780", "7,6,Top@1095", "3,1,Top@1230", "6,5,Right@1575"}};
const Play kClock{"04-against-the-clock.json",
                  20261224,
                  1950,
                  {"0,4,Right@90", "0,5,Right@165", "6,4,Right@240", "2,3,Top@375", "4,6,Top@570",
                   "4,5,Top@645", "1,4,Right@870", "2,3,Top@945", "2,2,Top@1050", "0,2,Right@1575"}};

// The dump's text of the play, run in this thread through the in-process runner. Runs
// on worker threads, so it reports faults in the text rather than through assertions.
std::string DumpOf(const Play& play) {
  std::vector<std::string> args{std::string(CHIPFALL_SOURCE_DIR) + "/content/levels/" + play.level, "--seed",
                                std::to_string(play.seed), "--frames", std::to_string(play.frames)};
  for (const std::string& swap : play.swaps) {
    args.push_back("--swap");
    args.push_back(swap);
  }
  std::string usage;
  const auto options = app::ParseCommandLine(app::Command::Run, args, usage);
  if (!options)
    return "usage: " + usage;
  const app::ScenarioResult result = app::RunScenario(*options);
  if (result.exitCode != 0)
    return "failed: " + result.error;
  return app::StateText(result.state);
}

// Runs the plays at once, one thread each, and gives their dumps in the same order.
std::vector<std::string> RunAtOnce(const std::vector<Play>& plays) {
  std::vector<std::string> dumps(plays.size());
  std::vector<std::thread> threads;
  for (size_t i = 0; i < plays.size(); ++i)
    threads.emplace_back([&plays, &dumps, i] { dumps[i] = DumpOf(plays[i]); });
  for (std::thread& t : threads)
    t.join();
  return dumps;
}

TEST(TwoRuntimes, PlaysOnTwoThreadsEndAsTheyDoAlone) {
  const std::string jelly = DumpOf(kJelly);
  const std::string clock = DumpOf(kClock);
  ASSERT_EQ(jelly.rfind("{", 0), 0u) << jelly;
  ASSERT_EQ(clock.rfind("{", 0), 0u) << clock;
  ASSERT_NE(jelly, clock);

  const std::vector<std::string> dumps = RunAtOnce({kJelly, kClock});
  EXPECT_EQ(dumps[0], jelly) << "the jelly play, run beside the timed one";
  EXPECT_EQ(dumps[1], clock) << "the timed play, run beside the jelly one";
}

TEST(TwoRuntimes, OnePlayTwiceAtOnceEndsTheSameTwice) {
  // Both threads fill the same kinds of registries and start the same level: any state
  // shared between them would show as a difference here.
  const std::string alone = DumpOf(kJelly);
  const std::vector<std::string> dumps = RunAtOnce({kJelly, kJelly});
  EXPECT_EQ(dumps[0], alone);
  EXPECT_EQ(dumps[1], alone);
}

} // namespace
} // namespace chipfall
