#pragma once

#include "game/boosters/module.hpp"

#include "game/boosters/booster_page.hpp"

namespace chipfall {

// The finger booster: the plain chip the player taps becomes a bomb of its colour. No
// move is spent and `animate` is not touched. Input is off while its page is open.
class BoosterFinger : public engine::ComponentOf<BoosterFinger, BoosterPage> {
public:
  engine::Routine Finger();

protected:
  void OnEnable() override;
};

} // namespace chipfall
