// The bot's speed on the level of its goal: a 30-move 12 x 12 Score level
// (bench/levels/score-12x12.json). Plays per second per core is BM_BotPlay's
// items_per_second; BM_BotPlays shows how it scales with worker threads (real time, so
// divide its items_per_second by the threads for the rate per core).
#include "app/bot/bot_run.hpp"
#include "content/level_file.hpp"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace chipfall;

const LevelProfile& BenchLevel() {
  static const LevelProfile level =
      content::LoadLevelFile(std::string(CHIPFALL_SOURCE_DIR) + "/bench/levels/score-12x12.json");
  return level;
}

// One play after another on this thread, a new seed each.
void BM_BotPlay(benchmark::State& state) {
  const app::Policy policy = app::AllPolicies()[static_cast<size_t>(state.range(0))];
  uint64_t seed = 1;
  long frames = 0;
  for (auto _ : state) {
    const auto player = app::MakeBotPlayer(policy, BenchLevel(), seed);
    frames += app::PlayHeadless(BenchLevel(), seed++, *player).frames;
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["frames_per_play"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
  state.SetLabel(app::PolicyName(policy));
}
BENCHMARK(BM_BotPlay)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// 32 greedy plays on N worker threads.
void BM_BotPlays(benchmark::State& state) {
  app::BotSettings settings;
  settings.plays = 32;
  settings.jobs = static_cast<int>(state.range(0));
  for (auto _ : state)
    benchmark::DoNotOptimize(app::RunPlays({BenchLevel()}, settings));
  state.SetItemsProcessed(state.iterations() * settings.plays);
}
BENCHMARK(BM_BotPlays)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
