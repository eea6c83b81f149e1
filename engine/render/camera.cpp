/*
 * Converts between world units and screen pixels for an orthographic view. Both directions scale
 * by PixelsPerUnit around the middle of the screen, and the screen size is read on each call, so
 * they undo each other only while the size, the zoom and the object's position stay unchanged.
 */
#include "engine/render/camera.hpp"

#include "engine/runtime.hpp"

namespace engine {

Camera* Camera::Main() {
  for (Camera* camera : TheScene().FindObjectsOfType<Camera>())
    if (camera->IsActiveAndEnabled())
      return camera;
  return nullptr;
}

float Camera::PixelsPerUnit() const {
  // The floor keeps the division finite for a zero or negative size.
  const float size = orthographicSize > 1e-6f ? orthographicSize : 1e-6f;
  // A screen 600 pixels high with size 5 gives 600 / 10 = 60.
  return static_cast<float>(TheInput().ScreenHeight()) / (2.0f * size);
}

Vec2 Camera::ViewSize() const {
  const float ppu = PixelsPerUnit();
  return {TheInput().ScreenWidth() / ppu, TheInput().ScreenHeight() / ppu};
}

Vec3 Camera::ScreenToWorld(Vec2 screen) const {
  const Vec3 eye = Object().Position();
  const float ppu = PixelsPerUnit();
  const float w = static_cast<float>(TheInput().ScreenWidth());
  const float h = static_cast<float>(TheInput().ScreenHeight());
  return {eye.x + (screen.x - 0.5f * w) / ppu, eye.y + (screen.y - 0.5f * h) / ppu, eye.z};
}

Vec2 Camera::WorldToScreen(Vec3 world) const {
  const Vec3 eye = Object().Position();
  const float ppu = PixelsPerUnit();
  const float w = static_cast<float>(TheInput().ScreenWidth());
  const float h = static_cast<float>(TheInput().ScreenHeight());
  return {(world.x - eye.x) * ppu + 0.5f * w, (world.y - eye.y) * ppu + 0.5f * h};
}

} // namespace engine
