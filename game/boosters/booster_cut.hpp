#pragma once

#include "game/boosters/module.hpp"

#include "engine/core/math.hpp"
#include "game/board/activity.hpp"
#include "game/boosters/booster_page.hpp"

namespace chipfall {

// The cut booster: the chip the player taps flies off the board and is removed without
// scoring or setting off its power-up; the blockers around its cell and the jelly under
// it are hit. Input is off while its page is open.
class BoosterCut : public engine::ComponentOf<BoosterCut, BoosterPage> {
public:
  // The flight: gravity and its cap, world units per second (squared), and its length.
  static constexpr float kAcceleration = 20.0f;
  static constexpr float kVelocityCap = 40.0f;
  static constexpr float kFlightSeconds = 1.0f;

  engine::Routine Cut();

  // The throw: sideways and upwards, then falling, for kFlightSeconds; then the chip is
  // taken off the board. Runs on the chip itself, holding `animate`, so a page closed
  // mid-flight still lets it land, and a board taken away ends it with its chip.
  static engine::Routine Flight(engine::Ref<Chip> chip, engine::Vec3 impuls, ActivityHold animating);

protected:
  void OnEnable() override;
};

} // namespace chipfall
