/*
 * Converts between Side values and their names through one table, indexed by value one way and
 * searched by name the other.
 */
#include "game/level/side.hpp"

#include <array>

namespace chipfall {

namespace {
// The position is the enumerator's value, so the order must match Side: entry 5 is TopRight.
constexpr std::array<std::string_view, 9> kNames = {"Null",     "Top",     "Bottom",      "Right",     "Left",
                                                    "TopRight", "TopLeft", "BottomRight", "BottomLeft"};
}

std::string_view SideName(Side side) {
  const auto v = static_cast<int32_t>(side);
  if (v < 0 || v >= static_cast<int32_t>(kNames.size()))
    return kNames[0];
  return kNames[static_cast<size_t>(v)];
}

std::optional<Side> SideFromName(std::string_view name) {
  for (size_t i = 0; i < kNames.size(); i++)
    if (kNames[i] == name)
      return static_cast<Side>(i);
  return std::nullopt;
}

} // namespace chipfall
