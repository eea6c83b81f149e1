#pragma once

#include "game/chips/module.hpp"

#include "game/chips/bomb_mix_effect.hpp"

namespace chipfall {

// A bomb and a line bomb swapped into each other: the three rows and the three columns
// through the centre, growing outwards one cell every 0.05 s to the board's edge, each
// step pushing the chips near its four tips.
class SimpleCrossMixEffect : public engine::ComponentOf<SimpleCrossMixEffect, BombMixEffect> {
public:
  engine::Routine MixEffect();
  // The common hit of one cell.
  void Crush(int x, int y);
  // A push at the cell (x, y), where there is one.
  void Wave(int x, int y);

  // Steps of the wave: enough to reach the edge of the largest board from any cell.
  static constexpr int kSteps = 11;
  static constexpr float kStepSeconds = 0.05f;

protected:
  void OnStart() override;
};

} // namespace chipfall
