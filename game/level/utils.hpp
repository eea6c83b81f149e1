#pragma once

#include "engine/core/time.hpp"
#include "engine/scene/routine.hpp"
#include "game/level/module.hpp"
#include "game/level/side.hpp"

#include <array>
#include <functional>

namespace chipfall {

// Direction helpers and the quiet-board wait. Static only.
class Utils {
public:
  Utils() = delete;

  // The order in which a cell collects its neighbours (TopLeft before TopRight).
  static inline const std::array<Side, 8> allSides = {Side::Top,         Side::Bottom,    Side::Right,
                                                      Side::Left,        Side::TopLeft,   Side::TopRight,
                                                      Side::BottomRight, Side::BottomLeft};
  // The order in which a cell places its walls and a chip checks whether it may match.
  static inline const std::array<Side, 4> straightSides = {Side::Top, Side::Bottom, Side::Right, Side::Left};

  // The opposite direction; Null for Null and for values outside 1..8.
  static Side MirrorSide(Side s);
  // Column and row steps; 0 for Null and for values outside 1..8.
  static int SideOffsetX(Side s);
  static int SideOffsetY(Side s);
  // The horizontal (Right / Left) and vertical (Top / Bottom) parts of a direction.
  static Side SideHorizontal(Side s);
  static Side SideVertical(Side s);

  // Ends once action has answered true on consecutive frames whose scaled frame times
  // (of time, the caller's clock) add up to more than delay seconds. A false answer starts the count again.
  // The action is asked once in the starting frame, so the routine lasts at least one frame.
  static engine::Routine WaitFor(const engine::Time& time, std::function<bool()> action, float delay);
};

} // namespace chipfall
