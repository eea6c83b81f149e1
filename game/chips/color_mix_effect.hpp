#pragma once

#include "game/chips/module.hpp"

#include "game/chips/bomb_mix_effect.hpp"
#include "game/level/level_kinds.hpp"

namespace chipfall {

// A colour bomb swapped with any power-up: one random plain chip of each colour turns
// into a power-up of the template's kind, each with a bolt from the effect, and then
// they are set off one after another.
class ColorMixEffect : public engine::ComponentOf<ColorMixEffect, BombMixEffect> {
public:
  // Kind of power-up the chosen chips become; template data.
  Powerup targetBomb = Powerup::SimpleBomb;

  engine::Routine MixEffect();

protected:
  void OnStart() override;
};

} // namespace chipfall
