#pragma once

#include "game/chips/module.hpp"

#include "game/chips/bomb_mix_effect.hpp"

#include <cstdint>

namespace chipfall {

// Two bombs swapped into each other: every cell within distance 3 of the centre goes at
// once (a disc of 29 cells), and the chips around are pushed away.
class SimpleSimpleMixEffect : public engine::ComponentOf<SimpleSimpleMixEffect, BombMixEffect> {
public:
  // The effect's cell, taken when it starts to act.
  int32_t sx = 0;
  int32_t sy = 0;

  engine::Routine MixEffect();
  // Hits (x, y) when it lies within distance 3 of (sx, sy).
  void Crush(int x, int y);

  static constexpr float kRadius = 3.0f;

protected:
  void OnStart() override;
};

} // namespace chipfall
