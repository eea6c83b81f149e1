#pragma once

#include "engine/core/math.hpp"
#include "engine/scene/scene.hpp"

namespace chipfall {

// The chip animator, reached through main: the radial push of explosions here; the swap
// of two chips and its state belong to the same class.
class AnimationAssistant : public engine::ComponentOf<AnimationAssistant> {
public:
  static inline engine::Ref<AnimationAssistant> main;

  // Pushes every chip within radius of center away from it. The push grows with the
  // distance and falls off with the square of what is left of the radius; the chip's
  // motion turns it into a swing around its cell.
  void Explode(engine::Vec3 center, float radius, float force);

protected:
  void OnCreate() override;
};

} // namespace chipfall
