#pragma once

#include "game/boosters/module.hpp"

#include "engine/scene/scene.hpp"
#include "game/boosters/busy_flag.hpp"

namespace chipfall {

// The free-bombs booster: three bombs, two line bombs and a colour bomb on plain chips
// drawn at random, one every 0.1 s. Started by the message BoosterActivate that its
// button sends to its own object; runs there.
class BoosterFreeBombs : public engine::ComponentOf<BoosterFreeBombs> {
public:
  // A run goes on; a second press meanwhile does nothing.
  static inline BusyFlag busy;
  // Between two power-ups, scaled seconds.
  static constexpr float kSpacing = 0.1f;

  // Starts CreatingBombs unless one runs or the board has no plain chip.
  void BoosterActivate();
  engine::Routine CreatingBombs();

  const engine::OperationTable* Operations() const override;
};

} // namespace chipfall
