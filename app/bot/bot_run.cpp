#include "app/bot/bot_run.hpp"

#include "engine/core/joining_thread.hpp"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <exception>
#include <thread>

namespace chipfall::app {

std::vector<std::vector<PlayOutcome>> RunPlays(const std::vector<LevelProfile>& levels,
                                               const BotSettings& settings, const ProgressReport& progress) {
  const long perLevel = std::max(settings.plays, 0);
  const long total = perLevel * static_cast<long>(levels.size());
  std::vector<std::vector<PlayOutcome>> results(levels.size(), std::vector<PlayOutcome>(perLevel));
  // Plays are handed out one at a time, so a slow level keeps no thread idle; each
  // result goes to its own place, so the order they finish in does not matter.
  std::atomic<long> next = 0;
  std::atomic<long> done = 0;
  const auto work = [&]() {
    for (long job = next++; job < total; job = next++) {
      const size_t level = static_cast<size_t>(job / perLevel);
      const long play = job % perLevel;
      const uint64_t seed = settings.seed + static_cast<uint64_t>(play);
      const std::unique_ptr<Player> player = settings.player
                                                 ? settings.player(levels[level], seed)
                                                 : MakeBotPlayer(settings.policy, levels[level], seed);
      PlayOutcome& result = results[level][static_cast<size_t>(play)];
      // A play that throws is a broken play, not the end of the others.
      try {
        result = PlayHeadless(levels[level], seed, *player);
      } catch (const std::exception& e) {
        result.faults.push_back(std::string("the play stopped on an exception: ") + e.what());
      }
      ++done;
    }
  };
#ifdef __EMSCRIPTEN__
  // The web build has no threads: the plays run here, one by one.
  work();
  if (progress)
    progress(done, total);
#else
  std::vector<engine::JoiningThread> workers;
  const int jobs = static_cast<int>(std::clamp<long>(settings.jobs, 1, std::max(total, 1L)));
  for (int i = 0; i < jobs; ++i)
    workers.emplace_back(work);
  if (progress) {
    while (done < total) {
      progress(done, total);
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    progress(done, total);
  }
  // Every play is in before the results leave.
  for (engine::JoiningThread& worker : workers)
    worker.join();
#endif
  return results;
}

} // namespace chipfall::app
