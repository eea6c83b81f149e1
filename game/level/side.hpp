#pragma once

#include "game/level/module.hpp"

#include <cstdint>
#include <optional>
#include <string_view>

namespace chipfall {

// A direction on the board grid. Board y grows upwards: Top is the neighbour at y + 1.
enum class Side : int32_t {
  Null = 0,
  Top = 1,
  Bottom = 2,
  Right = 3,
  Left = 4,
  TopRight = 5,
  TopLeft = 6,
  BottomRight = 7,
  BottomLeft = 8,
};

// "Null", "Top", "Bottom", ... (the enumerator's name); "Null" for values outside 0..8.
std::string_view SideName(Side side);
// The side with that name, exactly as SideName spells it; none for anything else.
std::optional<Side> SideFromName(std::string_view name);

} // namespace chipfall
