#pragma once

#include "game/ui/module.hpp"

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"

#include <cstdint>
#include <optional>
#include <vector>

namespace chipfall {

// How a level started from the window seeds the game's random source. Left unset (the
// runner, the tests) a level start touches nothing, so those runs stay as seeded as they
// were. The window draws a fresh seed for every play unless one was given, and logs it,
// so that a player's report replays with `chipfall play LEVEL.json --seed N`.
// A recorded window play is played again with the seeds it drew (Listed).
enum class PlaySeedPolicy { Untouched, Fresh, Fixed, Listed };

void SetPlaySeedPolicy(PlaySeedPolicy policy, uint64_t fixedSeed = 1);
// Listed: the plays get these seeds in order; once they are used up, plays are untouched.
void SetPlaySeedList(std::vector<uint64_t> seeds);
// The seeds the plays of this runtime got so far, in order.
const std::vector<uint64_t>& PlaySeedsGiven();

// Seeds the source for the play about to start as the policy says; the seed used, if any.
std::optional<uint64_t> SeedThePlay(engine::Random& random, engine::Log& log);

} // namespace chipfall
