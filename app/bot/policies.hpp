#pragma once

#include "app/bot/headless_play.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace chipfall::app {

// How the bot picks its move among those FindMoves lists (docs/bot.md).
enum class Policy {
  Greedy, // the best-rated move (`potencial`), ties drawn at random
  Random, // any listed move
  Smart,  // combinations first, then power-ups made or set off, the level's goal (jelly,
          // blockers) and the rating
};

// "greedy", "random", "smart".
const char* PolicyName(Policy policy);
std::optional<Policy> PolicyByName(const std::string& name);
std::span<const Policy> AllPolicies();

// A bot player for one play of the level. It moves only on a resting board (the play
// asks it then), waits while the board has no move (the shuffle comes), and stops once
// the goal ends play (the third star on a Score level, the last jelly on a Jelly level).
// Its random draws come from a generator of its own seeded from `seed`, so they leave
// the game's random source alone and a replay through the runner plays the same.
std::unique_ptr<Player> MakeBotPlayer(Policy policy, const LevelProfile& level, uint64_t seed);

} // namespace chipfall::app
