#pragma once

#include "game/chips/module.hpp"

#include "engine/render/particle_system.hpp"
#include "engine/scene/scene.hpp"

#include <cstdint>
#include <string>

namespace chipfall {

// A particle emitter that removes its object once its particles are spent.
class ParticleEffect : public engine::ComponentOf<ParticleEffect> {
public:
  // The object's particle system, taken before the first frame.
  engine::Ref<engine::ParticleSystem> ps;
  std::string sortingLayer = "Effects";
  int32_t sortingOrder = 0;
  // Remove the object after the system's duration plus its particles' lifetime.
  bool killAfterLifetime = true;

  // The removal routine.
  engine::Routine Kill();

protected:
  void OnStart() override;
};

} // namespace chipfall
