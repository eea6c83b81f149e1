#pragma once

#include "game/match/module.hpp"

#include "game/board/session_state.hpp"
#include "game/board/solution.hpp"

#include <vector>

namespace chipfall::match {

// One record per cell of the current board that completes a match, cells taken column
// by column from the left, each column from the bottom.
std::vector<Solution> FindSolutions();
// Resolves one match made from the current board: raises the session's event stamp,
// destroys and scores the matched chips, crushes blockers and jelly, leaves a power-up.
void MatchSolution(SessionState& session, const Solution& s);

} // namespace chipfall::match
