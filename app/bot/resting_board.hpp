#pragma once

#include "engine/scene/scene.hpp"

#include <set>
#include <string>
#include <vector>

namespace chipfall::app {

// The colours chips of this level may have: the refills' 0..chipCount-1, and whatever
// the colour groups above chipCount were dealt when the board was built (the colours no
// refill brings). Read it once, right after the build.
std::set<int> LevelColours(const engine::Scene& scene, int chipCount);

// The rules of a resting board: every chip belongs to a cell that holds it, sits at the
// cell's centre and has one of the level's colours, and gravity has nothing to do. Each
// broken rule is added to `faults`, with the frame and the cell.
void CheckRestingBoard(engine::Scene& scene, const std::set<int>& colours, long frame,
                       std::vector<std::string>& faults);

} // namespace chipfall::app
