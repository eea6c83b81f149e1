/*
 * Registers recipes for the effect sprites: bursts, debris, glows and small white particles.
 * Burst, Debris and Soft hold the drawing that several names share or that needs a loop, and the
 * rest is painted inside the recipes. Glows are ordinary shapes filled with a large softness.
 */
#include "content/art/painters.hpp"

#include <cmath>

namespace chipfall::content::art {

namespace {

constexpr float kEffectPixelsPerUnit = 160.0f;

engine::SpritePtr Burst(const std::string& name, Color inner, Color ring, int rays) {
  Raster r(128, 128);
  r.Fill([](Vec2 p) { return Circle(p, {0, 0}, 0.55f); }, WithAlpha(inner, 0.35f), 0.45f);
  r.Fill([](Vec2 p) { return std::fabs(Circle(p, {0, 0}, 0.7f)) - 0.06f; }, ring, 0.06f);
  // No rays means no star: StarPolygon would return an empty list for 0, and Polygon reads the
  // first corner without checking. JellyCrush relies on this.
  if (rays > 0) {
    const auto star = StarPolygon(rays, 0.98f, 0.3f, 0.0f);
    r.Fill([&](Vec2 p) { return Polygon(p, star); }, WithAlpha(inner, 0.55f), 0.1f);
  }
  return r.ToSprite(name, kEffectPixelsPerUnit);
}

engine::SpritePtr Debris(const std::string& name, Color c) {
  Raster r(128, 128);
  for (int i = 0; i < 8; ++i) {
    // Eight shards 45 degrees apart, the whole ring turned by 0.3 radians.
    const float a = i * 0.785398f + 0.3f;
    const Vec2 at{std::cos(a) * 0.62f, std::sin(a) * 0.62f};
    // Varies the pieces without random numbers, so the picture is the same on each run. For i = 5
    // it is a square of radius 0.24 turned by 185 degrees.
    const auto shard = RegularPolygon(3 + i % 2, 0.16f + 0.04f * (i % 3), i * 37.0f);
    r.Fill([&](Vec2 p) { return Polygon(p - at, shard); }, Darken(c, 0.45f));
    r.Fill([&](Vec2 p) { return Polygon(p - at, shard) + 0.03f; }, c);
  }
  return r.ToSprite(name, kEffectPixelsPerUnit);
}

engine::SpritePtr Soft(const std::string& name, int pixels, float falloff) {
  Raster r(pixels, pixels);
  // With a falloff this wide even the centre is not opaque: 64 pixels and 1.6 give a coverage of
  // about 0.56 there, fading to nothing about 0.92 out.
  r.Fill([](Vec2 p) { return Circle(p, {0, 0}, 0.1f); }, Color{1, 1, 1, 1}, falloff);
  // As many pixels per unit as the picture is wide, so it spans one unit at any resolution.
  return r.ToSprite(name, static_cast<float>(pixels));
}

} // namespace

void PaintEffects(SpriteMap& out) {
  out["Crush"] = [] { return Burst("Crush", {1.0f, 0.95f, 0.8f, 1}, {1, 1, 1, 0.9f}, 8); };
  out["BlockCrush"] = [] { return Debris("BlockCrush", {0.8f, 0.58f, 0.34f, 1}); };
  out["JellyCrush"] = [] {
    return Burst("JellyCrush", {1.0f, 0.55f, 0.8f, 1}, {1.0f, 0.7f, 0.88f, 0.9f}, 0);
  };
  out["Spark"] = [] {
    Raster r(48, 48);
    const auto star = StarPolygon(4, 0.95f, 0.22f, 0.0f);
    r.Fill([&](Vec2 p) { return Polygon(p, star); }, Color{1, 1, 1, 1});
    r.Fill([](Vec2 p) { return Circle(p, {0, 0}, 0.2f); }, Color{1, 1, 1, 0.6f}, 0.5f);
    return r.ToSprite("Spark", 48.0f);
  };
  out["Dot"] = [] {
    Raster r(32, 32);
    r.Fill([](Vec2 p) { return Circle(p, {0, 0}, 0.85f); }, Color{1, 1, 1, 1});
    return r.ToSprite("Dot", 32.0f);
  };
  out["Shard"] = [] {
    Raster r(32, 32);
    const auto shard = std::vector<Vec2>{{0, 0.9f}, {-0.45f, -0.6f}, {0.5f, -0.4f}};
    r.Fill([&](Vec2 p) { return Polygon(p, shard); }, Color{1, 1, 1, 1});
    return r.ToSprite("Shard", 32.0f);
  };
  out["Glow"] = [] { return Soft("Glow", 64, 1.6f); };
  out["Lightning"] = [] { return Soft("Lightning", 64, 0.9f); };
  out["ScoreBubble"] = [] {
    Raster r(96, 96);
    r.Fill([](Vec2 p) { return Circle(p, {0, 0}, 0.7f); }, Color{0, 0, 0, 0.35f}, 0.4f);
    return r.ToSprite("ScoreBubble", 160.0f);
  };
}

} // namespace chipfall::content::art
