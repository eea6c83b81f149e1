// The bot's plays: the same per-play results with any number of threads, replays that
// the runner repeats exactly, levels that cannot be lost or won, and broken rules reported
// with the seed that repeats them.
#include "app/bot/bot_parts.hpp"
#include "app/bot/bot_report.hpp"
#include "app/bot/bot_run.hpp"
#include "app/scenario.hpp"
#include "content/level_file.hpp"
#include "engine/runtime.hpp"
#include "game/board/chip.hpp"
#include "game/board/field_assistant.hpp"
#include "game/board/slot.hpp"
#include "game/board/slot_gravity.hpp"
#include "game/match/move.hpp"
#include "tests/match/match_fixture.hpp"

#include <gtest/gtest.h>
#include <sched.h>

#include <map>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace chipfall::app {
namespace {

std::string Source(const std::string& path) { return std::string(CHIPFALL_SOURCE_DIR) + "/" + path; }

LevelProfile Level(const std::string& path) { return content::LoadLevelFile(Source(path)); }

// A small Score level and a Jelly level with walls: quick plays that still make power-ups.
std::vector<LevelProfile> SmallLevels() {
  return {Level("content/levels/01-first-steps.json"), Level("content/levels/03-jelly-garden.json")};
}

// Every play whole, by level and seed, as the watcher sees them on the worker threads.
using SeenPlays = std::map<std::pair<size_t, uint64_t>, PlayOutcome>;

std::pair<std::vector<LevelPlays>, SeenPlays> RunAndWatch(const std::vector<LevelProfile>& levels,
                                                          BotSettings settings) {
  SeenPlays seen;
  std::mutex lock;
  settings.watch = [&](size_t level, uint64_t seed, const PlayOutcome& play) {
    const std::lock_guard hold(lock);
    seen.emplace(std::pair(level, seed), play);
  };
  auto results = RunPlays(levels, settings);
  return {std::move(results), std::move(seen)};
}

TEST(BotPlays, ResultsDoNotDependOnTheNumberOfThreads) {
  const std::vector<LevelProfile> levels = SmallLevels();
  for (const Policy policy : AllPolicies()) {
    SCOPED_TRACE(PolicyName(policy));
    BotSettings settings;
    settings.plays = 4;
    settings.seed = 11;
    settings.policy = policy;
    settings.jobs = 1;
    const auto [alone, aloneSeen] = RunAndWatch(levels, settings);
    settings.jobs = 4;
    const auto [side, sideSeen] = RunAndWatch(levels, settings);
    ASSERT_EQ(alone.size(), levels.size());
    EXPECT_EQ(alone, side);
    EXPECT_EQ(aloneSeen, sideSeen);
    ASSERT_EQ(aloneSeen.size(), 8u);
    for (const auto& [at, play] : aloneSeen) {
      EXPECT_TRUE(play.ended);
      EXPECT_FALSE(play.swaps.empty());
      EXPECT_TRUE(play.faults.empty()) << play.faults.front();
      // What the report keeps is what the play gave, in the place of its seed.
      EXPECT_EQ(alone[at.first].plays[at.second - 11], ResultOf(levels[at.first], play));
    }
    // Different seeds make different plays: the seed reaches the game and the bot.
    EXPECT_NE(aloneSeen.at({0, 11}).swaps, aloneSeen.at({0, 12}).swaps);
  }
}

// A shard plays its own numbers of each level's plays, with their seeds: the shards of a
// run together are the plays of the whole run.
TEST(BotPlays, ShardsTogetherAreTheWholeRun) {
  const std::vector<LevelProfile> levels = SmallLevels();
  BotSettings settings;
  settings.plays = 5;
  settings.seed = 3;
  settings.jobs = 2;
  const std::vector<LevelPlays> whole = RunPlays(levels, settings);
  std::vector<LevelPlays> joined(levels.size());
  for (int k = 1; k <= 3; ++k) {
    const PlayRange range = ShardPlays({k, 3}, 5);
    BotSettings shard = settings;
    shard.first = range.first;
    shard.plays = range.count;
    const std::vector<LevelPlays> part = RunPlays(levels, shard);
    for (size_t l = 0; l < levels.size(); ++l)
      joined[l].plays.insert(joined[l].plays.end(), part[l].plays.begin(), part[l].plays.end());
  }
  EXPECT_EQ(joined, whole);
}

// Without --jobs the bot runs a worker for each core it may use, not for each core the
// machine has.
TEST(BotPlays, TheDefaultWorkersFollowTheAffinityMask) {
  cpu_set_t own;
  ASSERT_EQ(sched_getaffinity(0, sizeof own, &own), 0);
  std::vector<int> cores;
  for (int c = 0; c < CPU_SETSIZE; ++c)
    if (CPU_ISSET(c, &own))
      cores.push_back(c);
  for (size_t n = 1; n <= std::min<size_t>(cores.size(), 3); ++n) {
    cpu_set_t some;
    CPU_ZERO(&some);
    for (size_t i = 0; i < n; ++i)
      CPU_SET(cores[i], &some);
    ASSERT_EQ(sched_setaffinity(0, sizeof some, &some), 0);
    EXPECT_EQ(DefaultJobs(), static_cast<int>(n));
  }
  ASSERT_EQ(sched_setaffinity(0, sizeof own, &own), 0);
  EXPECT_EQ(DefaultJobs(), static_cast<int>(cores.size()));
}

// The bot's search wakes no cell for good: a woken cell's next reaction draws from the
// random source, so a search would change the play after it and the runner's replay,
// which does not search, would go another way.
TEST(BotPlays, ItsSearchForMovesLeavesNoTrace) {
  const auto play = [](bool search) {
    matchtest::MatchBoard b;
    b.BuildSettled({"1o2o1", "o2o1o", "2o1o2", "o1o2o"});
    for (int i = 0; i < 10; ++i)
      b.Step();
    std::vector<bool> awake;
    if (search) {
      for (SlotGravity* g : b.rt.scene.FindObjectsOfType<SlotGravity>())
        awake.push_back(g->Awake());
      EXPECT_FALSE(LookForMoves().empty());
      size_t i = 0;
      for (SlotGravity* g : b.rt.scene.FindObjectsOfType<SlotGravity>())
        EXPECT_EQ(g->Awake(), awake[i++]);
    }
    for (int i = 0; i < 10; ++i)
      b.Step();
    return b.rt.random.NextU32();
  };
  EXPECT_EQ(play(true), play(false));
}

// The printed replay command, read back by the runner's own command line, ends where
// the bot's play ended: same frame, session and end page.
TEST(BotPlays, TheReplayCommandRepeatsThePlay) {
  struct Case {
    std::string level;
    Policy policy;
    uint64_t seed;
  };
  const Case cases[] = {
      {"content/levels/01-first-steps.json", Policy::Smart, 5},
      // Two moves to a score it cannot reach: the "no more moves" offer is turned down.
      {"tests/fixtures/bot-cannot-win.json", Policy::Greedy, 3},
      {"content/levels/04-against-the-clock.json", Policy::Random, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    const LevelProfile level = Level(c.level);
    const std::unique_ptr<Player> player = MakeBotPlayer(c.policy, level, c.seed);
    const PlayOutcome play = PlayHeadless(level, c.seed, *player);
    ASSERT_TRUE(play.ended);

    std::istringstream words(ReplayCommand(Source(c.level), c.seed, play));
    std::vector<std::string> args;
    for (std::string word; words >> word;)
      args.push_back(word);
    ASSERT_GE(args.size(), 2u);
    EXPECT_EQ(args[0], "chipfall");
    EXPECT_EQ(args[1], "run");
    args.erase(args.begin(), args.begin() + 2);
    std::string error;
    const auto options = ParseCommandLine(Command::Run, args, error);
    ASSERT_TRUE(options) << error;
    const ScenarioResult replay = RunScenario(*options);
    ASSERT_EQ(replay.exitCode, 0) << replay.error;

    const auto& state = replay.state;
    EXPECT_EQ(state["frame"], play.frames);
    EXPECT_EQ(state["session"]["score"], play.score);
    EXPECT_EQ(state["session"]["movesCount"], play.movesCount);
    EXPECT_EQ(state["session"]["eventCount"], play.eventCount);
    EXPECT_EQ(state["session"]["isPlaying"], false);
    EXPECT_TRUE(state["cells"].empty());
    bool won = false;
    for (const auto& sound : state["sounds"])
      won = won || sound["name"] == "YouWin";
    EXPECT_EQ(won, play.won);
  }
}

// Without --give-up the runner waits on the offer, so a replay needs it.
TEST(BotPlays, TheRunnerHoldsOnTheOfferUnlessItGivesUp) {
  const LevelProfile level = Level("tests/fixtures/bot-cannot-win.json");
  const std::unique_ptr<Player> player = MakeBotPlayer(Policy::Greedy, level, 3);
  const PlayOutcome play = PlayHeadless(level, 3, *player);
  std::vector<std::string> args{Source("tests/fixtures/bot-cannot-win.json"), "--seed", "3", "--frames",
                                std::to_string(play.frames)};
  for (const std::string& swap : play.swaps)
    args.insert(args.end(), {"--swap", swap});
  std::string error;
  const auto options = ParseCommandLine(Command::Run, args, error);
  ASSERT_TRUE(options) << error;
  const ScenarioResult held = RunScenario(*options);
  EXPECT_EQ(held.state["session"]["isPlaying"], true);
  EXPECT_FALSE(held.state["cells"].empty());
}

TEST(BotPlays, LevelsThatCannotBeLostOrWon) {
  struct Case {
    std::string level;
    int wins; // of the plays
  };
  const Case cases[] = {
      {"tests/fixtures/bot-cannot-lose.json", 4},
      {"tests/fixtures/bot-cannot-win.json", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    const LevelProfile level = Level(c.level);
    for (const Policy policy : AllPolicies()) {
      SCOPED_TRACE(PolicyName(policy));
      BotSettings settings;
      settings.plays = 4;
      settings.jobs = 2;
      settings.policy = policy;
      const auto plays = RunPlays({level}, settings);
      const LevelReport report = Summarise(c.level, level, plays[0]);
      EXPECT_EQ(report.wins, c.wins);
      EXPECT_EQ(report.stars[0], 4 - c.wins);
      EXPECT_TRUE(report.broken.empty()) << report.broken.front().faults.front();
    }
  }
}

// How the player below breaks its play.
enum class Break {
  None,
  Colour, // gives a chip a colour the level does not have
  Throw,  // throws out of its first choice
};

// A player that breaks its play once, at its first choice, then plays on greedily. A
// chip of a strange colour shows on the next resting board.
class BreakingPlayer final : public Player {
public:
  BreakingPlayer(const LevelProfile& level, uint64_t seed, Break how)
      : greedy_(MakeBotPlayer(Policy::Greedy, level, seed)), how_(how) {}

  PlannedSwap Choose(const FieldAssistant& field, int restFrames) override {
    const Break how = std::exchange(how_, Break::None);
    if (how == Break::Throw)
      throw std::runtime_error("the player tripped");
    if (how == Break::Colour) {
      field.GetSlot(0, 0)->GetChip()->id = 99;
      return {};
    }
    return greedy_->Choose(field, restFrames);
  }

private:
  std::unique_ptr<Player> greedy_;
  Break how_;
};

TEST(BotPlays, ABrokenPlayIsReportedWithItsSeed) {
  struct Case {
    Break how;
    std::string fault;
  };
  const Case cases[] = {
      {Break::Colour, "cell (0,0): the SimpleChip's colour 99 is not one of the level's"},
      {Break::Throw, "the play stopped on an exception: the player tripped"},
  };
  const LevelProfile level = Level("content/levels/06-little-box.json");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    BotSettings settings;
    settings.plays = 3;
    settings.seed = 40;
    settings.jobs = 3;
    settings.player = [&c](const LevelProfile& l, uint64_t seed) {
      return std::make_unique<BreakingPlayer>(l, seed, seed == 41 ? c.how : Break::None);
    };
    const auto [plays, seen] = RunAndWatch({level}, settings);
    const LevelReport report = Summarise("little-box.json", level, plays[0]);
    // Only the broken play is listed; the others ran to their end.
    ASSERT_EQ(report.broken.size(), 1u);
    const BrokenPlay& broken = report.broken[0];
    EXPECT_EQ(broken.seed, 41u);
    ASSERT_FALSE(broken.faults.empty());
    EXPECT_NE(broken.faults[0].find(c.fault), std::string::npos) << broken.faults[0];
    EXPECT_EQ(broken.replay.rfind("chipfall run little-box.json --seed 41 --give-up --frames ", 0), 0u)
        << broken.replay;
    EXPECT_NE(ReportTable({report}).find("little-box.json seed 41 broke the rules:"), std::string::npos);
    EXPECT_TRUE(seen.at({0, 40}).ended && seen.at({0, 42}).ended);
    // Only the broken play keeps its swaps, for its replay.
    ASSERT_EQ(plays[0].broken.size(), 1u);
    EXPECT_EQ(plays[0].broken[0].second.swaps, seen.at({0, 41}).swaps);
  }
}

} // namespace
} // namespace chipfall::app
