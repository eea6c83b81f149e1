#pragma once

#include "game/level/module.hpp"

#include <cstdint>

namespace chipfall {

// The goal of a level.
enum class FieldTarget : int32_t { Score = 0, Timer = 1, Jelly = 2 };

// The kind of a power-up chip. The profile's power-up codes use another order
// (1 CrossBomb, 2 SimpleBomb, 3 ColorBomb); game/level/chip_type.hpp converts.
enum class Powerup : int32_t { SimpleBomb = 0, CrossBomb = 1, ColorBomb = 2 };

} // namespace chipfall
