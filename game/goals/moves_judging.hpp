#pragma once

#include "game/goals/module.hpp"

#include "engine/scene/routine.hpp"

namespace chipfall {

class GoalHost;

// The judging routine of a goal whose moves run out and whose targets, once met, end play
// at once (Jelly, Drop): the offer of more moves when they run out with a target unmet,
// then the lose page, or the burn of the moves left and the win page.
engine::Routine JudgeUntilMetOrOutOfMoves(GoalHost& host);

} // namespace chipfall
