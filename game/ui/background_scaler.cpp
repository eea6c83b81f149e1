/*
 * Rescales the object each frame from the camera's zoom, then enlarges it where the sprite would
 * leave part of the view uncovered.
 */
#include "game/ui/background_scaler.hpp"

#include "engine/render/sprite_renderer.hpp"

#include <algorithm>

namespace chipfall {

void BackgroundScaler::OnLateUpdate() {
  engine::Camera* camera = targetCamera.Get();
  if (!camera)
    return;
  // With the defaults, a zoom of 3 counts as 5 and gives scale 1; a zoom of 8 gives 1.6.
  float s = std::max(minSize, camera->orthographicSize) * multiplier;
  if (const auto* sr = Object().GetComponent<engine::SpriteRenderer>(); sr && sr->sprite) {
    const engine::Vec2 picture = sr->sprite->WorldSize();
    const engine::Vec2 view = camera->ViewSize();
    // The larger ratio covers both directions; an empty picture would divide by zero.
    if (picture.x > 0.0f && picture.y > 0.0f)
      s = std::max({s, view.x / picture.x, view.y / picture.y});
  }
  Object().SetLocalScale({s, s, s});
}

} // namespace chipfall
