#pragma once

#include "game/goals/module.hpp"

namespace chipfall::goal_timing {

// How long the board must have been quiet before a goal is judged.
inline constexpr float kQuietSeconds = 1.0f;
// How often a goal routine holding on an offer page looks again.
inline constexpr float kHoldPoll = 0.5f;
// The Timer clock's step, scaled seconds.
inline constexpr float kClockStep = 0.1f;

} // namespace chipfall::goal_timing
