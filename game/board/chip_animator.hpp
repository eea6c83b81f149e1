#pragma once

#include "game/board/module.hpp"

#include "engine/core/math.hpp"
#include "engine/runtime_local.hpp"
#include "engine/scene/scene.hpp"

namespace chipfall {

class Chip;

// The chip animator as the board sees it. The radial push of explosions and the instant
// exchange of two chips are board work, done here; the player's animated swap belongs
// to the input (AnimationAssistant, which derives from this), and the board never asks
// for it.
class ChipAnimator : public engine::Component {
public:
  static inline engine::SingletonRef<ChipAnimator> main;

  // Pushes every chip within radius of center away from it. The push grows with the
  // distance and falls off with the square of what is left of the radius; the chip's
  // motion turns it into a swing around its cell.
  void Explode(engine::Vec3 center, float radius, float force);
  // Exchanges two chips at once, without a check, a sound or a counter (the shuffle).
  void SwapTwoItemNow(Chip* a, Chip* b);

protected:
  ChipAnimator() = default;
  ChipAnimator(const ChipAnimator&) = default;
  void OnCreate() override { main = this; }
};

} // namespace chipfall
