#pragma once

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"

namespace engine {

// An orthographic 2D camera looking down the z axis from its object's position.
// orthographicSize is half the visible height in world units; the visible width follows
// from the screen's aspect. Screen points are pixels with the origin at the bottom-left
// corner; the screen size is the input's (engine::TheInput()). The camera's rotation is
// not used.
class Camera : public ComponentOf<Camera> {
public:
  float orthographicSize = 5.0f;
  Color backgroundColor{0.08f, 0.09f, 0.14f, 1.0f};

  // The first live camera in creation order; null when there is none.
  static Camera* Main();

  // A screen point as a world point at the camera's depth (the origin of the ray through it).
  Vec3 ScreenToWorld(Vec2 screen) const;
  Vec2 WorldToScreen(Vec3 world) const;
  // Screen pixels per world unit: the screen height covers 2 × orthographicSize.
  float PixelsPerUnit() const;
  // The visible world width and height.
  Vec2 ViewSize() const;
};

} // namespace engine
