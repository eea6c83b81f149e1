/*
 * Registers recipes for the interface sprites: stars, buttons, panel, progress bar, lock and
 * backdrop. StarSprite and ButtonSprite draw variants from their parameters, and the simpler
 * pictures are painted directly in their recipes. Shapes are layered from shadow to gloss. In
 * pictures that are not square the coordinates run past 1 along the longer side, so sizes there
 * depend on the pixel dimensions.
 */
#include "content/art/painters.hpp"

#include <algorithm>
#include <cmath>

namespace chipfall::content::art {

namespace {

engine::SpritePtr StarSprite(const std::string& name, bool full) {
  Raster r(128, 128);
  const auto star = StarPolygon(5, 0.95f, 0.45f, 0.0f);
  // Used for shadow, rim and face alike, so the layers stay concentric; it refers to star, which
  // must outlive the fills.
  auto shape = [&](Vec2 p) { return Polygon(p, star) - 0.03f; };
  r.Fill([&](Vec2 p) { return shape({p.x, p.y + 0.06f}); }, {0, 0, 0, 0.35f}, 0.08f);
  if (full) {
    r.Fill(shape, Color{0.7f, 0.38f, 0.05f, 1});
    r.Fill([&](Vec2 p) { return shape(p) + 0.08f; },
           [](Vec2 p) {
             return Mix({1.0f, 0.95f, 0.45f, 1}, {1.0f, 0.62f, 0.12f, 1}, engine::Clamp01(0.5f - 0.6f * p.y));
           });
    r.FillClipped(
        [](Vec2 p) {
          return Circle(p, {-0.15f, 0.35f}, 0.35f);
        },
        [&](Vec2 p) { return shape(p) + 0.1f; },
        [](Vec2) {
          return Color{1, 1, 1, 0.4f};
        },
        0.1f);
  } else {
    // The empty star's two layers are translucent, so the shadow and whatever lies behind the
    // sprite show through.
    r.Fill(shape, Color{0.1f, 0.1f, 0.2f, 0.8f});
    r.Fill([&](Vec2 p) { return shape(p) + 0.08f; }, Color{0.3f, 0.32f, 0.45f, 0.9f});
  }
  return r.ToSprite(name, 128.0f);
}

engine::SpritePtr ButtonSprite(const std::string& name, Color top, Color bottom, int w, int h, float round) {
  Raster r(w, h);
  // Half extents in shape space: 240 by 96 gives hx = 2.5 and hy = 1, and a square gives 1 for
  // both.
  const float hx = static_cast<float>(w) / std::min(w, h);
  const float hy = static_cast<float>(h) / std::min(w, h);
  // With hy = 1 the body runs from -0.86 to 0.94 and its shadow from -0.94 to 0.90, so the shadow
  // shows along the bottom and both fit in the picture.
  auto shape = [&](Vec2 p) { return RoundBox(p, {0, 0.04f}, {hx - 0.04f, hy - 0.1f}, round); };
  r.Fill(
      [&](Vec2 p) {
        return RoundBox(p, {0, -0.02f}, {hx - 0.04f, hy - 0.08f}, round);
      },
      {0, 0, 0, 0.4f}, 0.05f);
  r.Fill(shape, Darken(bottom, 0.45f));
  r.Fill([&](Vec2 p) { return shape(p) + 0.07f; },
         [&](Vec2 p) { return Mix(top, bottom, engine::Clamp01(0.5f - 0.5f * p.y / hy)); });
  r.FillClipped(
      [&](Vec2 p) {
        return RoundBox(p, {0, hy * 0.45f}, {hx - 0.2f, hy * 0.3f}, round * 0.7f);
      },
      [&](Vec2 p) { return shape(p) + 0.09f; },
      [](Vec2) {
        return Color{1, 1, 1, 0.22f};
      },
      0.04f);
  return r.ToSprite(name, 100.0f);
}

engine::SpritePtr Background() {
  Raster r(180, 320);
  const float hy = 320.0f / 180.0f;
  // A constant distance far inside covers the whole picture, so the gradient has no edge.
  r.Fill([](Vec2) { return -10.0f; },
         [&](Vec2 p) {
           // The sign is the reverse of the buttons' gradient: t grows upward, from the dark first
           // colour at the bottom to the lighter blue at the top.
           const float t = engine::Clamp01(0.5f + 0.5f * p.y / hy);
           return Mix({0.09f, 0.06f, 0.2f, 1}, {0.2f, 0.3f, 0.55f, 1}, t);
         });
  // Soft lights drifting in the backdrop.
  const Vec2 lights[] = {{-0.6f, 1.2f}, {0.7f, 0.5f},   {-0.3f, -0.4f},
                         {0.5f, -1.3f}, {-0.8f, -1.1f}, {0.2f, 1.5f}};
  // Goes with lights by index, so the two lists and the loop's 6 must change together. A size sets
  // both circle and fade: 0.35 gives a radius of 0.14 that fades out at about 0.32.
  const float sizes[] = {0.35f, 0.5f, 0.3f, 0.45f, 0.25f, 0.2f};
  for (int i = 0; i < 6; ++i)
    r.Fill([&](Vec2 p) { return Circle(p, lights[i], sizes[i] * 0.4f); }, Color{0.6f, 0.7f, 1.0f, 0.12f},
           sizes[i]);
  return r.ToSprite("Background", 18.0f);
}

engine::SpritePtr Lock() {
  Raster r(64, 64);
  r.Fill(
      [](Vec2 p) {
        // The larger of two distances is their intersection: a ring, cut off below y = -0.2. The
        // body, painted next and reaching up to 0.15, hides the ring's lower part and leaves an
        // arch.
        return std::max(std::fabs(Circle(p, {0, 0.2f}, 0.32f)) - 0.09f, -0.2f - p.y);
      },
      Color{0.75f, 0.78f, 0.85f, 1});
  r.Fill(
      [](Vec2 p) {
        return RoundBox(p, {0, -0.35f}, {0.62f, 0.5f}, 0.12f);
      },
      Color{0.95f, 0.75f, 0.25f, 1});
  r.Fill([](Vec2 p) { return Circle(p, {0, -0.3f}, 0.11f); }, Color{0.35f, 0.22f, 0.05f, 1});
  return r.ToSprite("Lock", 100.0f);
}

} // namespace

void PaintInterface(SpriteMap& out) {
  out["Star_Full"] = [] { return StarSprite("Star_Full", true); };
  out["Star_Empty"] = [] { return StarSprite("Star_Empty", false); };
  out["Button"] = [] {
    return ButtonSprite("Button", {0.45f, 0.7f, 1.0f, 1}, {0.2f, 0.38f, 0.85f, 1}, 240, 96, 0.45f);
  };
  out["Button_Green"] = [] {
    return ButtonSprite("Button_Green", {0.55f, 0.92f, 0.45f, 1}, {0.2f, 0.62f, 0.25f, 1}, 240, 96, 0.45f);
  };
  out["Button_Round"] = [] {
    // A rounding of 0.85 against half sides of 0.96 and 0.9 makes the button almost a circle.
    return ButtonSprite("Button_Round", {1.0f, 0.8f, 0.4f, 1}, {0.9f, 0.5f, 0.15f, 1}, 96, 96, 0.85f);
  };
  out["Panel"] = [] {
    Raster r(128, 128);
    r.Fill(
        [](Vec2 p) {
          return RoundBox(p, {0, 0}, {0.98f, 0.98f}, 0.25f);
        },
        Color{0.08f, 0.08f, 0.18f, 0.82f});
    r.Fill(
        [](Vec2 p) {
          return std::fabs(RoundBox(p, {0, 0}, {0.95f, 0.95f}, 0.22f)) - 0.015f;
        },
        Color{0.55f, 0.6f, 0.95f, 0.6f});
    return r.ToSprite("Panel", 100.0f);
  };
  out["Bar_Back"] = [] {
    Raster r(256, 32);
    r.Fill(
        [](Vec2 p) {
          // At 256 by 32 pixels x runs from -8 to 8, so 7.9 nearly fills the width.
          return RoundBox(p, {0, 0}, {7.9f, 0.9f}, 0.85f);
        },
        Color{0.05f, 0.05f, 0.12f, 0.85f});
    return r.ToSprite("Bar_Back", 100.0f);
  };
  out["Bar_Fill"] = [] {
    Raster r(256, 32);
    r.Fill(
        [](Vec2 p) {
          // Slightly smaller than Bar_Back in a picture of the same size, so a dark border remains
          // when one is laid over the other.
          return RoundBox(p, {0, 0}, {7.8f, 0.75f}, 0.7f);
        },
        [](Vec2 p) {
          return Mix({1.0f, 0.9f, 0.4f, 1}, {0.95f, 0.55f, 0.15f, 1}, engine::Clamp01(0.5f - 0.6f * p.y));
        });
    return r.ToSprite("Bar_Fill", 100.0f);
  };
  out["Lock"] = [] { return Lock(); };
  out["Background"] = [] { return Background(); };
}

} // namespace chipfall::content::art
