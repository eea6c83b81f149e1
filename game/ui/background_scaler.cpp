/*
 * Sets one uniform scale from the camera's orthographicSize, floored at minSize: size 8 gives 1.6
 * with the defaults.
 */
#include "game/ui/background_scaler.hpp"

#include <algorithm>

namespace chipfall {

void BackgroundScaler::OnLateUpdate() {
  engine::Camera* camera = targetCamera.Get();
  if (!camera)
    return;
  const float s = std::max(minSize, camera->orthographicSize) * multiplier;
  Object().SetLocalScale({s, s, s});
}

} // namespace chipfall
