/*
 * Generates simple sprites pixel by pixel from shape formulas. Each public function hands Paint a
 * shading function that says whether a point is covered and in what colour; Paint runs it over the
 * whole texture and wraps the result in a centred sprite. Coordinates run from -1 to 1 across the
 * texture, whatever its pixel size.
 */
#include "content/templates/placeholder_art.hpp"

#include "engine/render/texture.hpp"

#include <algorithm>
#include <cmath>
#include <functional>

namespace chipfall::content::placeholder {

namespace {

constexpr int kSize = 64;
constexpr float kPixelsPerUnit = 100.0f; // a 64 px chip is 0.64 units, inside a 0.7 cell

// Clamping first keeps the cast in range, and the added half rounds to nearest: 0.5 gives 127.5 +
// 0.5 = 128.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Fills a texture by a coverage function of the centred coordinates u, v in [-1, 1].
engine::SpritePtr Paint(const std::string& name, int w, int h,
                        const std::function<bool(float, float, engine::Color&)>& shade) {
  auto texture = engine::Texture::Create(w, h, name);
  for (int py = 0; py < h; ++py)
    for (int px = 0; px < w; ++px) {
      // Sampled at pixel centres, so the picture is symmetric: at width 64, u runs from -0.984 to
      // 0.984. v is flipped because row 0 is the top and v grows upwards.
      const float u = (px + 0.5f) / w * 2.0f - 1.0f;
      const float v = 1.0f - (py + 0.5f) / h * 2.0f;
      engine::Color c{0.0f, 0.0f, 0.0f, 0.0f};
      uint8_t* p = texture->Pixel(px, py);
      if (shade(u, v, c)) {
        p[0] = ToByte(c.r);
        p[1] = ToByte(c.g);
        p[2] = ToByte(c.b);
        p[3] = ToByte(c.a);
      } else {
        p[0] = p[1] = p[2] = p[3] = 0;
      }
    }
  return engine::Sprite::Create(texture, kPixelsPerUnit, {0.5f, 0.5f}, name);
}

bool InShape(int colourId, float u, float v) {
  const float r = std::sqrt(u * u + v * v);
  const float a = std::atan2(v, u);
  switch (colourId) {
  case 0: // circle
    return r < 0.9f;
  case 1: // square
    return std::abs(u) < 0.75f && std::abs(v) < 0.75f;
  case 2: // diamond
    return std::abs(u) + std::abs(v) < 0.95f;
  case 3: // triangle
    // The tip is at v = 0.85. At the base, v = -0.7, the half-width is 1.55 / 1.6 = 0.97, just
    // inside the texture.
    return v > -0.7f && v < 0.85f - 1.6f * std::abs(u) + 0.0f;
  case 4: // hexagon
    return std::abs(v) < 0.78f && std::abs(u) * 0.866f + std::abs(v) * 0.5f < 0.78f;
  default: // five-pointed star
    // The squared cosine peaks five times per turn, taking the radius between 0.45 and 0.9. At the
    // seam of atan2, plus or minus pi, both sides give 0.45, so the outline has no break.
    return r < 0.45f + 0.45f * std::pow(std::abs(std::cos(2.5f * a)), 2.0f);
  }
}

bool InMark(ChipMark mark, float u, float v) {
  switch (mark) {
  case ChipMark::Bomb:
    return u * u + v * v < 0.12f;
  case ChipMark::Cross:
    return (std::abs(u) < 0.12f && std::abs(v) < 0.6f) || (std::abs(v) < 0.12f && std::abs(u) < 0.6f);
  case ChipMark::Star:
    return std::abs(u) + std::abs(v) < 0.35f;
  case ChipMark::None:
    break;
  }
  return false;
}

const engine::Color kColours[6] = {{0.86f, 0.24f, 0.24f, 1.0f}, {0.28f, 0.78f, 0.30f, 1.0f},
                                   {0.25f, 0.48f, 0.90f, 1.0f}, {0.95f, 0.85f, 0.25f, 1.0f},
                                   {0.70f, 0.32f, 0.85f, 1.0f}, {0.98f, 0.58f, 0.18f, 1.0f}};

} // namespace

engine::SpritePtr ChipSprite(int colourId, ChipMark mark) {
  // Clamped before it is used as an index or in the name, so id 7 gives the same picture and name
  // as id 5.
  const int id = std::clamp(colourId, 0, 5);
  const engine::Color base = kColours[id];
  // Indexed by the enum's value, so the order must follow ChipMark.
  const char* marks[] = {"", "_bomb", "_cross", "_star"};
  return Paint("chip_" + std::to_string(id) + marks[static_cast<int>(mark)], kSize, kSize,
               [&](float u, float v, engine::Color& c) {
                 // Testing the shape first cuts off any part of a mark that would reach past the
                 // chip's outline.
                 if (!InShape(id, u, v))
                   return false;
                 c = InMark(mark, u, v) ? engine::Color{1.0f, 1.0f, 1.0f, 1.0f} : base;
                 return true;
               });
}

engine::SpritePtr TileSprite(const std::string& name, engine::Color colour, int level, float alpha) {
  return Paint(name, 70, 70, [&](float u, float v, engine::Color& c) {
    if (std::abs(u) > 0.95f || std::abs(v) > 0.95f)
      return false;
    c = colour;
    c.a = alpha;
    // Level notches along the top edge.
    for (int i = 0; i < level; ++i) {
      // Notches are 0.12 wide and 0.2 apart: level 3 puts them at -0.8, -0.6 and -0.4. They are
      // fully opaque even on a translucent tile.
      const float cx = -0.8f + 0.2f * static_cast<float>(i);
      if (std::abs(u - cx) < 0.06f && v > 0.6f && v < 0.85f)
        c = {1.0f, 1.0f, 1.0f, 1.0f};
    }
    return true;
  });
}

engine::SpritePtr WallSprite() {
  return Paint("wall", 8, 70, [](float, float, engine::Color& c) {
    c = {0.35f, 0.22f, 0.12f, 1.0f};
    return true;
  });
}

engine::SpritePtr RingSprite(const std::string& name, engine::Color colour) {
  return Paint(name, kSize, kSize, [&](float u, float v, engine::Color& c) {
    const float r = std::sqrt(u * u + v * v);
    if (r > 0.95f || r < 0.6f)
      return false;
    c = colour;
    return true;
  });
}

} // namespace chipfall::content::placeholder
