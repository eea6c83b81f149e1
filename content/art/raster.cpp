/*
 * Paints signed-distance shapes into a float picture and converts it to an 8-bit texture. Fill and
 * FillClipped visit the pixels, turn the distance at a pixel's centre into a coverage and blend
 * the paint over what is there. The free functions supply the distances, corner lists and colour
 * mixes the painters combine. When measuring is active at construction, no pixels are allocated or
 * painted and ToTexture returns a deferred texture of the same size.
 */
#include "content/art/raster.hpp"

#include "content/measure_only.hpp"

#include <algorithm>
#include <cmath>

namespace chipfall::content::art {

// The shorter side spans 2 units and the longer one more: 240 by 96 pixels gives x from -2.5 to
// 2.5. measuring_ must stay declared before rgba_, whose size depends on it.
Raster::Raster(int width, int height)
    : w_(width), h_(height), px_(2.0f / static_cast<float>(std::min(width, height))),
      measuring_(MeasureOnly::Active()),
      rgba_(measuring_ ? 0 : static_cast<size_t>(width) * height * 4, 0.0f) {}

// Row 0 is the top, so y is flipped. In a 128 by 128 picture pixel (0, 0) is at about (-0.992,
// 0.992).
Vec2 Raster::At(int x, int y) const { return {(x + 0.5f - 0.5f * w_) * px_, (0.5f * h_ - (y + 0.5f)) * px_}; }

// A linear ramp centred on the outline, where coverage is 0.5. Softness therefore spreads half
// inward and half outward.
float Raster::Coverage(float d, float softness) const {
  const float edge = px_ + softness;
  return std::clamp(0.5f - d / edge, 0.0f, 1.0f);
}

// Source-over blending: c has straight alpha, the buffer is premultiplied, hence c.r * a.
void Raster::Blend(int i, Color c, float coverage) {
  const float a = std::clamp(c.a, 0.0f, 1.0f) * coverage;
  if (a <= 0.0f)
    return;
  float* d = &rgba_[static_cast<size_t>(i) * 4];
  d[0] = c.r * a + d[0] * (1.0f - a);
  d[1] = c.g * a + d[1] * (1.0f - a);
  d[2] = c.b * a + d[2] * (1.0f - a);
  d[3] = a + d[3] * (1.0f - a);
}

void Raster::Fill(const Sdf& sdf, const Paint& paint, float softness) {
  if (measuring_)
    return;
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) {
      const Vec2 p = At(x, y);
      const float cov = Coverage(sdf(p), softness);
      if (cov > 0.0f)
        Blend(y * w_ + x, paint(p), cov);
    }
}

void Raster::Fill(const Sdf& sdf, Color color, float softness) {
  Fill(
      sdf, [color](Vec2) { return color; }, softness);
}

void Raster::FillClipped(const Sdf& sdf, const Sdf& clip, const Paint& paint, float softness) {
  if (measuring_)
    return;
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) {
      const Vec2 p = At(x, y);
      // The clip gets no softness, so a blurred highlight still stops sharply at its boundary.
      const float cov = Coverage(sdf(p), softness) * Coverage(clip(p), 0.0f);
      if (cov > 0.0f)
        Blend(y * w_ + x, paint(p), cov);
    }
}

engine::TexturePtr Raster::ToTexture(const std::string& name) const {
  if (measuring_)
    return engine::Texture::CreateDeferred(w_, h_, name, {});
  auto t = engine::Texture::Create(w_, h_, name);
  for (size_t i = 0; i < static_cast<size_t>(w_) * h_; ++i) {
    const float* s = &rgba_[i * 4];
    const float a = s[3];
    auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    // Straight alpha for the texture; fully clear pixels keep a neutral colour so
    // linear filtering does not bleed black into the edges.
    t->pixels[i * 4 + 0] = a > 0.0f ? byte(s[0] / a) : 255;
    t->pixels[i * 4 + 1] = a > 0.0f ? byte(s[1] / a) : 255;
    t->pixels[i * 4 + 2] = a > 0.0f ? byte(s[2] / a) : 255;
    t->pixels[i * 4 + 3] = byte(a);
  }
  return t;
}

engine::SpritePtr Raster::ToSprite(const std::string& name, float pixelsPerUnit) const {
  return engine::Sprite::Create(ToTexture(name), pixelsPerUnit, {0.5f, 0.5f}, name);
}

float Circle(Vec2 p, Vec2 c, float r) { return (p - c).Length() - r; }

// half includes the rounding: the box is shrunk by radius, measured, then grown back. With half
// 0.72 and radius 0.2, the point (0.72, 0) gives 0.2 - 0.2 = 0.
float RoundBox(Vec2 p, Vec2 c, Vec2 half, float radius) {
  const Vec2 d = p - c;
  const float qx = std::fabs(d.x) - half.x + radius;
  const float qy = std::fabs(d.y) - half.y + radius;
  const Vec2 outside{std::max(qx, 0.0f), std::max(qy, 0.0f)};
  return outside.Length() + std::min(std::max(qx, qy), 0.0f) - radius;
}

float Capsule(Vec2 p, Vec2 a, Vec2 b, float r) {
  const Vec2 pa = p - a;
  const Vec2 ba = b - a;
  const float dot = pa.x * ba.x + pa.y * ba.y;
  const float len2 = ba.x * ba.x + ba.y * ba.y;
  // Nearest position along the segment, clamped to its ends. When a equals b it stays 0 and the
  // shape is a circle.
  const float h = len2 > 0.0f ? std::clamp(dot / len2, 0.0f, 1.0f) : 0.0f;
  return (pa - ba * h).Length() - r;
}

// Needs at least one corner, and neighbouring corners must differ or the edge division is 0 / 0. d
// holds squared distances until the single root at the end.
float Polygon(Vec2 p, const std::vector<Vec2>& v) {
  const size_t n = v.size();
  float d = (p - v[0]).x * (p - v[0]).x + (p - v[0]).y * (p - v[0]).y;
  float s = 1.0f;
  for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
    const Vec2 e = v[j] - v[i];
    const Vec2 w = p - v[i];
    const float h = std::clamp((w.x * e.x + w.y * e.y) / (e.x * e.x + e.y * e.y), 0.0f, 1.0f);
    const Vec2 b = w - e * h;
    d = std::min(d, b.x * b.x + b.y * b.y);
    // An edge crossing level with p flips the sign. The >= and < pair counts a corner at exactly
    // p's height once.
    const bool c1 = p.y >= v[i].y;
    const bool c2 = p.y < v[j].y;
    const bool c3 = e.x * w.y > e.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3))
      s = -s;
  }
  return s * std::sqrt(d);
}

// The added 90 degrees put the first corner at the top; the rest follow counterclockwise.
std::vector<Vec2> RegularPolygon(int sides, float radius, float rotationDegrees) {
  std::vector<Vec2> out;
  for (int i = 0; i < sides; ++i) {
    const float a = (rotationDegrees + 90.0f) * engine::kDegToRad + 6.2831853f * i / sides;
    out.push_back({std::cos(a) * radius, std::sin(a) * radius});
  }
  return out;
}

std::vector<Vec2> StarPolygon(int points, float outer, float inner, float rotationDegrees) {
  std::vector<Vec2> out;
  for (int i = 0; i < points * 2; ++i) {
    const float a = (rotationDegrees + 90.0f) * engine::kDegToRad + 3.14159265f * i / points;
    // Even corners are tips and odd ones notches, so five points make ten corners 36 degrees
    // apart.
    const float r = i % 2 == 0 ? outer : inner;
    out.push_back({std::cos(a) * r, std::sin(a) * r});
  }
  return out;
}

Color Mix(Color a, Color b, float t) {
  return {engine::Lerp(a.r, b.r, t), engine::Lerp(a.g, b.g, t), engine::Lerp(a.b, b.b, t),
          engine::Lerp(a.a, b.a, t)};
}
// Passing c.a in the target colour keeps the alpha unchanged.
Color Lighten(Color c, float amount) { return Mix(c, {1, 1, 1, c.a}, amount); }
Color Darken(Color c, float amount) { return Mix(c, {0, 0, 0, c.a}, amount); }
Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }

} // namespace chipfall::content::art
