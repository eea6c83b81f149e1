#pragma once

#include "engine/core/math.hpp"
#include "engine/scene/scene.hpp"

#include <array>
#include <cstdint>
#include <string>

namespace chipfall {

class SlotForChip; // the chip holder of a cell: game/board/slot_for_chip.hpp

// The record every chip carries, beside exactly one kind component (SimpleChip,
// SimpleBomb, CrossBomb or ColorBomb). The two are companions: Chip has nothing to
// override. Its fields are public so that motion, gravity, matching and the kinds can
// work on them directly; its behaviour lives in separate files next to this one.
class Chip : public engine::ComponentOf<Chip> {
public:
  // The holder of the cell the chip belongs to; none for a chip of no cell.
  engine::Ref<SlotForChip> parentSlot;
  // Kind name, written by the kind component on its creation.
  std::string chipType = "None";
  // Colour id 0..5, an index into FieldAssistant::chipTypes; set by the template.
  int32_t id = 0;
  // Power id, selects the match weight (GetPotencial); set by the template.
  int32_t powerId = 0;
  // In motion; every moving chip is counted once in SessionAssistant::gravity.
  bool move = false;
  // Stamp of the last movement (a session movement id).
  int32_t movementID = 0;
  // Push velocity from explosions, spent by the motion.
  engine::Vec3 impuls{0.0f, 0.0f, 0.0f};
  // Where a pushed chip springs back to; z = -1 means no anchor.
  engine::Vec3 impulsParent{0.0f, 0.0f, -1.0f};
  // This frame's velocity towards the cell.
  engine::Vec3 moveVector{0.0f, 0.0f, 0.0f};
  // Being destroyed or hidden: never matched, never moved by gravity.
  bool destroing = false;
  // Speed towards the cell, world units per second.
  float velocity = 0.0f;
  // Gain of speed, world units per second squared.
  float acceleration = 14.0f;
  engine::Vec3 lastPosition{0.0f, 0.0f, 0.0f};
  engine::Vec3 zVector{0.0f, 0.0f, 0.0f};

  // The highest motion speed, world units per second.
  static inline float velocityLimit = 12.0f;
  // Display colour of each colour id: Red, Green, Blue, Yellow, Purple, Orange.
  static constexpr std::array<engine::Color, 6> colors{{
      {0.75f, 0.3f, 0.3f, 1.0f},
      {0.3f, 0.75f, 0.3f, 1.0f},
      {0.3f, 0.5f, 0.75f, 1.0f},
      {0.75f, 0.75f, 0.3f, 1.0f},
      {0.75f, 0.3f, 0.75f, 1.0f},
      {0.75f, 0.6f, 0.3f, 1.0f},
  }};

  // Match weight of this chip's power id.
  int32_t GetPotencial() const { return GetPotencial(powerId); }
  // Match weight of a power id: 0 -> 1, 1 -> 7, 2 -> 12, 3 -> 30, anything else -> 0.
  static int32_t GetPotencial(int i);
};

} // namespace chipfall
