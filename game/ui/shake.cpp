/*
 * Swings an object sideways on a sine whose reach falls linearly from 9 units to 0.
 */
#include "game/ui/shake.hpp"

#include "engine/runtime.hpp"
#include "engine/scene/scene_object.hpp"

#include <cmath>

namespace chipfall {

engine::Routine ShakeToAndFro(engine::Component& owner) {
  engine::SceneObject& object = owner.Object();
  const engine::Vec3 home = object.LocalPosition();
  constexpr float duration = 0.35f;
  // Unscaled time keeps the shake running while the time scale is 0.
  for (float t = 0.0f; t < duration; t += owner.World().time.unscaledDeltaTime) {
    const float offset = 9.0f * (1.0f - t / duration) * std::sin(t * 50.0f);
    object.SetLocalPosition({home.x + offset, home.y, home.z});
    co_await engine::NextFrame{};
  }
  // The last offset need not be zero.
  object.SetLocalPosition(home);
}

} // namespace chipfall
