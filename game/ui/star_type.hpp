#pragma once

#include "game/ui/module.hpp"

#include <cstdint>

namespace chipfall {

class LevelProfile;

// Which of a level's three stars.
enum class StarType : int32_t { First = 0, Second = 1, Third = 2 };

// The score a star needs on that level: its first, second or third star score; 0 for
// any other value or without a level.
int32_t StarScore(StarType star, const LevelProfile* profile);
// The same on the current level (LevelProfile::main).
int32_t StarScore(StarType star);

} // namespace chipfall
