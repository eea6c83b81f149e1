#pragma once

#include "engine/core/math.hpp"
#include "engine/render/texture.hpp"

#include <memory>
#include <string>

namespace engine {

struct IntRect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
};

// A picture cut from a texture: the rectangle in texture pixels (y down, as the texture),
// how many of those pixels make one world unit, and the pivot, the point of the picture
// that sits on its object's position (0..1, origin bottom-left, so (0.5, 0.5) is the centre).
struct Sprite {
  std::string name;
  TexturePtr texture;
  IntRect rect;
  float pixelsPerUnit = 100.0f;
  Vec2 pivot{0.5f, 0.5f};

  Vec2 WorldSize() const {
    return pixelsPerUnit > 0.0f ? Vec2{rect.w / pixelsPerUnit, rect.h / pixelsPerUnit} : Vec2{};
  }

  // The whole texture as one sprite.
  static std::shared_ptr<const Sprite> Create(TexturePtr texture, float pixelsPerUnit = 100.0f,
                                              Vec2 pivot = {0.5f, 0.5f}, std::string name = {}) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = name.empty() && texture ? texture->name : std::move(name);
    sprite->rect = texture ? IntRect{0, 0, texture->width, texture->height} : IntRect{};
    sprite->texture = std::move(texture);
    sprite->pixelsPerUnit = pixelsPerUnit;
    sprite->pivot = pivot;
    return sprite;
  }
};
using SpritePtr = std::shared_ptr<const Sprite>;

} // namespace engine
