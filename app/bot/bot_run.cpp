#include "app/bot/bot_run.hpp"

#include "engine/core/joining_thread.hpp"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <exception>
#include <mutex>
#include <thread>

namespace chipfall::app {

int DefaultJobs() {
#ifdef __linux__
  cpu_set_t mask;
  CPU_ZERO(&mask);
  if (sched_getaffinity(0, sizeof mask, &mask) == 0 && CPU_COUNT(&mask) > 0)
    return CPU_COUNT(&mask);
#endif
  return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

std::vector<LevelPlays> RunPlays(const std::vector<LevelProfile>& levels, const BotSettings& settings,
                                 const ProgressReport& progress) {
  const long perLevel = std::max(settings.plays, 0);
  const long total = perLevel * static_cast<long>(levels.size());
  std::vector<LevelPlays> results(levels.size());
  for (LevelPlays& level : results)
    level.plays.resize(static_cast<size_t>(perLevel));
  std::mutex brokenLock;
  // Plays are handed out one at a time, so a slow level keeps no thread idle; each
  // result goes to its own place, so the order they finish in does not matter.
  std::atomic<long> next = 0;
  std::atomic<long> done = 0;
  const auto work = [&]() {
    for (long job = next++; job < total; job = next++) {
      const size_t level = static_cast<size_t>(job / perLevel);
      const long play = job % perLevel;
      const uint64_t seed =
          settings.seed + static_cast<uint64_t>(settings.first) + static_cast<uint64_t>(play);
      const std::unique_ptr<Player> player = settings.player
                                                 ? settings.player(levels[level], seed)
                                                 : MakeBotPlayer(settings.policy, levels[level], seed);
      PlayOutcome outcome;
      // A play that throws is a broken play, not the end of the others.
      try {
        outcome = PlayHeadless(levels[level], seed, *player);
      } catch (const std::exception& e) {
        outcome.faults.push_back(std::string("the play stopped on an exception: ") + e.what());
      }
      if (settings.watch)
        settings.watch(level, seed, outcome);
      results[level].plays[static_cast<size_t>(play)] = ResultOf(levels[level], outcome);
      if (!outcome.faults.empty()) {
        const std::lock_guard lock(brokenLock);
        results[level].broken.emplace_back(seed, std::move(outcome));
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
  // The broken plays in the order of their seeds, whichever thread found them first.
  for (LevelPlays& level : results)
    std::sort(level.broken.begin(), level.broken.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
  return results;
}

} // namespace chipfall::app
