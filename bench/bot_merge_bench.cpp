// The merge of a sharded bot run: 1,000 partial reports of 40 levels, 1,000 plays each
// (one play of every level a part), read from their text, checked, merged and written
// as the report. Its goal: well under a second.
#include "app/bot/bot_parts.hpp"

#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using namespace chipfall;

constexpr int kParts = 1000;
constexpr int kLevels = 40;
constexpr int kPlays = 1000;

// Part k of the run: plays whose numbers look like a real level's.
std::string PartText(int k) {
  const app::PlayRange range = app::ShardPlays({k, kParts}, kPlays);
  app::BotPart part{"chipfall 0.1.0 0123456789abcdef", {"smart", kPlays, 1}, {k, kParts}, {}};
  for (int l = 0; l < kLevels; ++l) {
    app::PartLevel level;
    level.file = "content/levels/" + std::to_string(10 + l) + "-a-level.json";
    level.digest = "0123456789abcdef";
    level.goal = l % 3 == 1 ? "Timer" : "Score";
    level.targets = {level.goal};
    level.first = range.first;
    for (int i = range.first; i < range.first + range.count; ++i) {
      app::PlayResult play;
      play.won = (i * 7 + l) % 5 != 0;
      play.stars = static_cast<uint8_t>(play.won ? 1 + i % 3 : 0);
      play.score = 500 + (i * 131 + l * 17) % 3000;
      play.frames = 2000 + (i * 37) % 4000;
      if (play.won)
        play.leftAtWin = l % 3 == 1 ? 12.300000190734863 + i % 40 : static_cast<double>(i % 12);
      play.targetsMet = play.won;
      level.plays.push_back(play);
    }
    part.levels.push_back(std::move(level));
  }
  return app::PartJson(part).dump() + "\n";
}

void BM_BotMerge(benchmark::State& state) {
  std::vector<std::pair<std::string, std::string>> texts;
  for (int k = 1; k <= kParts; ++k)
    texts.emplace_back(std::to_string(k) + ".json", PartText(k));
  for (auto _ : state) {
    std::vector<std::pair<std::string, app::BotPart>> parts;
    parts.reserve(texts.size());
    for (const auto& [name, text] : texts)
      parts.emplace_back(name, app::ReadPart(text, name));
    app::BotRunInfo info;
    const std::vector<app::LevelReport> reports = app::MergeParts(parts, info);
    benchmark::DoNotOptimize(app::ReportJson(reports, info).dump(2));
  }
  state.SetItemsProcessed(state.iterations() * kParts);
  state.SetLabel("1000 parts, 40 levels x 1000 plays");
}
BENCHMARK(BM_BotMerge)->Unit(benchmark::kMillisecond);

} // namespace
