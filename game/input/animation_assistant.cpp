#include "game/input/animation_assistant.hpp"

#include "engine/runtime.hpp"
#include "game/chips/bomb_mix_effect.hpp"
#include "game/chips/chip.hpp"

namespace chipfall {

void AnimationAssistant::OnCreate() { main = this; }

void AnimationAssistant::OnStart() { BombMixEffect::Initialize(); }

void AnimationAssistant::Explode(engine::Vec3 center, float radius, float force) {
  for (Chip* chip : World().scene.FindObjectsOfType<Chip>()) {
    const engine::Vec3 offset = chip->Object().Position() - center;
    const float distance = offset.Magnitude();
    if (distance > radius)
      continue;
    const float rest = (radius - distance) / radius;
    chip->impuls += offset * (force * rest * rest);
  }
}

} // namespace chipfall
