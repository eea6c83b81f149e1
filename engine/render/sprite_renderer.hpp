#pragma once

#include "engine/core/math.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite.hpp"

namespace engine {

// Draws a sprite at its object's world position, rotation and scale, tinted by color.
class SpriteRenderer : public ComponentOf<SpriteRenderer, Renderer> {
public:
  SpriteRenderer() = default;
  explicit SpriteRenderer(SpritePtr s) : sprite(std::move(s)) {}

  SpritePtr sprite;
  Color color;
  bool flipX = false;
  bool flipY = false;
};

} // namespace engine
