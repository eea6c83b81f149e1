#include "game/chips/effects/particle_effect.hpp"

#include "engine/runtime.hpp"

namespace chipfall {

void ParticleEffect::OnStart() {
  ps = Object().GetComponent<engine::ParticleSystem>();
  if (engine::ParticleSystem* system = ps.Get()) {
    system->SetSortingLayer(sortingLayer);
    system->sortingOrder = sortingOrder;
  }
  if (killAfterLifetime)
    StartRoutine(Kill());
}

engine::Routine ParticleEffect::Kill() {
  // Taken now: the system's settings are not expected to change while it plays.
  float seconds = 0.0f;
  if (const engine::ParticleSystem* system = ps.Get())
    seconds = system->duration + system->StartLifetime();
  co_await engine::Seconds{seconds};
  World().scene.Destroy(&Object());
}

} // namespace chipfall
