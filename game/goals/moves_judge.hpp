#pragma once

#include "game/goals/module.hpp"

#include "engine/scene/routine.hpp"

namespace chipfall {

class GoalHost;

// The judging routine of a goal on a budget of moves that is met on the board itself
// (jelly cleared, chips collected): play until the targets are met or the moves run out
// (with the offer of more), then the win with the burn of the moves left, or the loss.
engine::Routine JudgeOnMoves(GoalHost& host);

} // namespace chipfall
