// The booster bar's icons: one white pictogram with a dark rim on a violet disc each,
// drawn big and plain so that it reads at phone size.
#include "content/art/painters.hpp"

#include <algorithm>
#include <cmath>

namespace chipfall::content::art {

namespace {

constexpr int kIconPixels = 112;
const Color kInk{1.0f, 0.97f, 0.9f, 1.0f};
const Color kRim{0.16f, 0.08f, 0.3f, 1.0f};

float Union(float a, float b) { return std::min(a, b); }
float Subtract(float a, float b) { return std::max(a, -b); }

Vec2 Rotate(Vec2 p, float degrees) {
  const float r = degrees * 3.14159265f / 180.0f;
  const float c = std::cos(r), s = std::sin(r);
  return {c * p.x + s * p.y, -s * p.x + c * p.y};
}

// The disc, then the pictogram with its rim, then a soft gloss over the top.
engine::SpritePtr Icon(const std::string& name, Color disc, const Raster::Sdf& glyph) {
  Raster r(kIconPixels, kIconPixels);
  r.Fill([](Vec2 p) { return Circle(p, {0, -0.05f}, 0.95f); }, {0, 0, 0, 0.4f}, 0.06f);
  r.Fill([](Vec2 p) { return Circle(p, {0, 0.02f}, 0.93f); }, Darken(disc, 0.45f));
  r.Fill(
      [](Vec2 p) {
        return Circle(p, {0, 0.02f}, 0.86f);
      },
      [disc](Vec2 p) { return Mix(Lighten(disc, 0.25f), disc, engine::Clamp01(0.5f - 0.5f * p.y)); });
  r.Fill([&](Vec2 p) { return glyph(p) - 0.07f; }, kRim);
  r.Fill(glyph, kInk);
  r.FillClipped(
      [](Vec2 p) {
        return Circle(p, {-0.2f, 0.55f}, 0.45f);
      },
      [](Vec2 p) {
        return Circle(p, {0, 0.02f}, 0.86f);
      },
      [](Vec2) {
        return Color{1, 1, 1, 0.18f};
      },
      0.1f);
  return r.ToSprite(name, 100.0f);
}

// A bomb: a ball with a fuse and a spark.
float Bomb(Vec2 p, Vec2 c, float size) {
  const Vec2 q{(p.x - c.x) / size, (p.y - c.y) / size};
  float d = Circle(q, {0, -0.1f}, 0.62f);
  d = Union(d, RoundBox(q, {0.32f, 0.5f}, {0.14f, 0.12f}, 0.04f));
  d = Union(d, Capsule(q, {0.36f, 0.6f}, {0.62f, 0.86f}, 0.06f));
  return d * size;
}

float Scissors(Vec2 p) {
  const float blades = Union(Capsule(p, {-0.35f, -0.25f}, {0.45f, 0.62f}, 0.11f),
                             Capsule(p, {0.35f, -0.25f}, {-0.45f, 0.62f}, 0.11f));
  const float rings = Union(std::fabs(Circle(p, {-0.42f, -0.45f}, 0.2f)) - 0.08f,
                            std::fabs(Circle(p, {0.42f, -0.45f}, 0.2f)) - 0.08f);
  return Union(blades, rings);
}

// A hand pointing up, with a star where the finger touches.
float Finger(Vec2 p) {
  float d = Capsule(p, {-0.05f, -0.05f}, {-0.05f, 0.45f}, 0.13f);
  d = Union(d, RoundBox(p, {0.05f, -0.38f}, {0.34f, 0.3f}, 0.14f));
  d = Union(d, Capsule(p, {-0.33f, -0.2f}, {-0.45f, 0.0f}, 0.1f));
  d = Union(d, Polygon(Rotate({p.x - 0.45f, p.y - 0.55f}, 10.0f), StarPolygon(4, 0.26f, 0.08f, 0.0f)));
  return d;
}

float ThreeBombs(Vec2 p) {
  return Union(Bomb(p, {0.0f, 0.28f}, 0.42f),
               Union(Bomb(p, {-0.36f, -0.33f}, 0.38f), Bomb(p, {0.38f, -0.33f}, 0.38f)));
}

// Two arrows chasing each other round a ring.
float Shake(Vec2 p) {
  const float radius = 0.5f;
  float ring = std::fabs(Circle(p, {0, 0}, radius)) - 0.1f;
  // Gaps at the upper left and lower right, where the heads point into.
  ring = Subtract(ring, Capsule(p, {-0.55f, 0.1f}, {-0.2f, 0.6f}, 0.1f));
  ring = Subtract(ring, Capsule(p, {0.55f, -0.1f}, {0.2f, -0.6f}, 0.1f));
  const float head1 = Polygon(p, {{-0.12f, 0.78f}, {-0.12f, 0.26f}, {0.2f, 0.52f}});
  const float head2 = Polygon(p, {{0.12f, -0.78f}, {0.12f, -0.26f}, {-0.2f, -0.52f}});
  return Union(ring, Union(head1, head2));
}

// Two arrows, one over the other, pointing apart: the exchange of two chips.
float Switch(Vec2 p) {
  float d = Capsule(p, {-0.45f, 0.25f}, {0.25f, 0.25f}, 0.09f);
  d = Union(d, Polygon(p, {{0.7f, 0.25f}, {0.25f, 0.55f}, {0.25f, -0.05f}}));
  d = Union(d, Capsule(p, {0.45f, -0.3f}, {-0.25f, -0.3f}, 0.09f));
  d = Union(d, Polygon(p, {{-0.7f, -0.3f}, {-0.25f, 0.0f}, {-0.25f, -0.6f}}));
  return d;
}

} // namespace

void PaintBoosters(SpriteMap& out) {
  out["Booster_Cut"] = [] { return Icon("Booster_Cut", {0.85f, 0.3f, 0.35f, 1}, Scissors); };
  out["Booster_Finger"] = [] { return Icon("Booster_Finger", {0.95f, 0.6f, 0.2f, 1}, Finger); };
  out["Booster_FreeBombs"] = [] { return Icon("Booster_FreeBombs", {0.35f, 0.55f, 0.95f, 1}, ThreeBombs); };
  out["Booster_Shake"] = [] { return Icon("Booster_Shake", {0.3f, 0.75f, 0.45f, 1}, Shake); };
  out["Booster_Switch"] = [] { return Icon("Booster_Switch", {0.65f, 0.4f, 0.9f, 1}, Switch); };
}

} // namespace chipfall::content::art
