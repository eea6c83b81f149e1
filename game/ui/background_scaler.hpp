#pragma once

#include "game/ui/module.hpp"

#include "engine/render/camera.hpp"
#include "engine/scene/scene.hpp"

namespace chipfall {

// Keeps a background sprite scaled with the camera's zoom, after all per-frame updates,
// and never smaller than the camera's view each way (a landscape window's is wide).
class BackgroundScaler : public engine::ComponentOf<BackgroundScaler> {
public:
  engine::Ref<engine::Camera> targetCamera;
  // The lowest zoom used for scaling.
  float minSize = 5.0f;
  // Scale per unit of zoom.
  float multiplier = 0.2f;

protected:
  void OnLateUpdate() override;
};

} // namespace chipfall
