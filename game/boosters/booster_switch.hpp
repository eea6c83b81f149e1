#pragma once

#include "game/boosters/module.hpp"

#include "game/boosters/booster_page.hpp"

namespace chipfall {

// The switch booster: the player's next swap stays even without a match, and costs no
// move. Input stays on; forceSwap is set while the booster waits for that swap.
class BoosterSwitch : public engine::ComponentOf<BoosterSwitch, BoosterPage> {
public:
  engine::Routine Switch();

protected:
  void OnEnable() override;
  // forceSwap back to false, however the page closed.
  void OnDisable() override;
};

} // namespace chipfall
