#pragma once

#include "app/bot/headless_play.hpp"
#include "game/level/level_profile.hpp"

#include <string>
#include <vector>

namespace chipfall::soak {

// How a soak play ends: the moves it made and every broken rule it saw.
using SoakOutcome = app::PlayOutcome;

// The frames one play may take before it counts as never ending.
inline constexpr long kSoakFrameCap = app::kPlayFrameCap;

// Plays the level headless (app::PlayHeadless, with its checks) with the seed: whenever
// the board has been at rest for a moment a chip is asked to Swap towards a side, half
// the time a swap that makes a line, else a random chip and side (drawn from their own
// generator seeded from `seed`, so a play is reproducible).
SoakOutcome PlaySoak(const LevelProfile& level, unsigned seed, long frameCap = kSoakFrameCap);

} // namespace chipfall::soak
