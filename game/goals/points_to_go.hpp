#pragma once

#include "game/goals/module.hpp"

#include "game/board/play.hpp"
#include "game/goals/goal.hpp"

#include <algorithm>

namespace chipfall {

// The points a play still needs for the first star, as a target's count.
inline TargetCount PointsToGo(const Play& play) {
  const int32_t asked = play.Level() ? play.Level()->firstStarScore : 0;
  return {"Star_Full", TextKey::ThingPoints, std::max(0, asked - play.Score())};
}

} // namespace chipfall
