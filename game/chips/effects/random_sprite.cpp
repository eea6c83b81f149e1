#include "game/chips/effects/random_sprite.hpp"

#include "engine/render/sprite_renderer.hpp"
#include "engine/runtime.hpp"

namespace chipfall {

void RandomSprite::OnStart() {
  // With no pictures there is nothing to choose; the object keeps the one it has.
  if (!sprites.empty()) {
    const int index = World().random.Range(0, static_cast<int>(sprites.size()));
    if (auto* renderer = Object().GetComponent<engine::SpriteRenderer>())
      renderer->sprite = sprites[static_cast<size_t>(index)];
  }
  World().scene.Destroy(this);
}

} // namespace chipfall
