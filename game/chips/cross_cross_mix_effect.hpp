#pragma once

#include "game/chips/module.hpp"

#include "game/chips/bomb_mix_effect.hpp"

#include <cstdint>

namespace chipfall {

// Two line bombs swapped into each other: the row, the column and both diagonals through
// the centre, growing outwards one cell every 0.05 s to the board's edge.
class CrossCrossMixEffect : public engine::ComponentOf<CrossCrossMixEffect, BombMixEffect> {
public:
  // The effect's cell, taken when it starts to act.
  int32_t sx = 0;
  int32_t sy = 0;

  engine::Routine MixEffect();
  // Hits (x, y) when it lies on one of the four lines through (sx, sy).
  void Crush(int x, int y);

  static constexpr int kSteps = 11;
  static constexpr float kStepSeconds = 0.05f;

protected:
  void OnStart() override;
};

} // namespace chipfall
