#pragma once

#include "app/bot/headless_play.hpp"
#include "app/bot/play_result.hpp"
#include "app/bot/policies.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace chipfall::app {

// Makes the player of one play: the level and the play's seed.
using PlayerMaker = std::function<std::unique_ptr<Player>(const LevelProfile& level, uint64_t seed)>;

// Sees each play whole as it ends, on the worker thread that played it (the replay
// files are written so): the level's index, the play's seed, the play.
using PlayWatcher = std::function<void(size_t level, uint64_t seed, const PlayOutcome& play)>;

struct BotSettings {
  int plays = 200;   // per level
  int first = 0;     // the first play's number (a shard's plays start further on)
  int jobs = 1;      // worker threads
  uint64_t seed = 1; // play i of every level has seed + i
  Policy policy = Policy::Greedy;
  PlayerMaker player; // when set, it plays instead of the policy (a test's own player)
  PlayWatcher watch;  // when set, sees every play before its swaps are dropped
};

// One worker for each core the calling thread may run on (`taskset` narrows it), the
// number of cores where that cannot be asked.
int DefaultJobs();

// Called on the calling thread about ten times a second while the plays run, and once
// at the end: plays done, plays in all.
using ProgressReport = std::function<void(long done, long total)>;

// Plays every level `plays` times on `jobs` threads, each play in a runtime of its own;
// result [level].plays[i] is play first + i of that level, the same whatever `jobs` is.
std::vector<LevelPlays> RunPlays(const std::vector<LevelProfile>& levels, const BotSettings& settings,
                                 const ProgressReport& progress = {});

} // namespace chipfall::app
