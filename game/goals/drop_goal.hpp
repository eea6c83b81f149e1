#pragma once

#include "game/goals/module.hpp"

#include <cstdint>

namespace chipfall {

class Play;

// The Drop goal's items still to bring down in this play (0 once its count is met, and
// on a level that is no Drop level): what its count in the row of targets shows.
int32_t ItemsLeft(const Play& play);

} // namespace chipfall
