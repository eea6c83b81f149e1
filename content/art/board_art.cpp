/*
 * Paints the board's cell tile, wall, blockers and jelly from signed-distance shapes laid over one
 * another, so a later fill covers an earlier one. PaintBoard only stores recipes by sprite name;
 * the art library runs a recipe once under MeasureOnly for the size and again when the pixels are
 * read. A painter must therefore give the same size and picture on each run, which holds because
 * it depends on nothing but its level and constants. Shape coordinates run from -1 to 1 across a
 * square tile, with y upwards.
 */
#include "content/art/painters.hpp"

#include <cmath>

namespace chipfall::content::art {

namespace {

// Cells are 0.7 world units; board tiles are painted at 96 pixels for one cell.
constexpr int kCellPixels = 96;
// About 137.1, so a 96-pixel tile is exactly 0.7 units wide, while the wall's 104 pixels come to
// about 0.76 and overlap the cell ends slightly.
constexpr float kCellPixelsPerUnit = kCellPixels / 0.7f;

// A cheap deterministic grain so stone and wood are not flat.
float Grain(Vec2 p, float scale) {
  const float v = std::sin(p.x * 12.9898f * scale + p.y * 78.233f * scale) * 43758.5453f;
  // Subtracting the floor keeps the result from 0 up to 1 for negative values too: -2.3 gives 0.7.
  return v - std::floor(v);
}

engine::SpritePtr Slot() {
  Raster r(kCellPixels, kCellPixels);
  r.Fill(
      [](Vec2 p) {
        return RoundBox(p, {0, 0}, {0.97f, 0.97f}, 0.22f);
      },
      [](Vec2 p) {
        return Mix(Color{0.2f, 0.24f, 0.42f, 0.78f}, Color{0.13f, 0.15f, 0.3f, 0.78f},
                   engine::Clamp01(0.5f - 0.5f * p.y));
      });
  // Taking the absolute distance less 0.015 turns the filled box into an outline 0.03 wide, lying
  // between 0.935 and 0.965 and so within the 0.97 tile.
  r.Fill(
      [](Vec2 p) {
        return std::fabs(RoundBox(p, {0, 0}, {0.95f, 0.95f}, 0.2f)) - 0.015f;
      },
      Color{0.45f, 0.52f, 0.8f, 0.35f});
  return r.ToSprite("Slot", kCellPixelsPerUnit);
}

engine::SpritePtr Wall() {
  // An upright bar, one cell long and a tenth as thick.
  Raster r(24, kCellPixels + 8);
  // Half the width is the unit here, so the raster reaches 104 / 24 = 4.33 up and down. With
  // halfLength 4.18 the outer capsule ends at 3.68 + 0.62 = 4.30, just short of the edge.
  const float halfLength = 1.0f * (kCellPixels + 8) / 24.0f - 0.15f;
  r.Fill(
      [&](Vec2 p) {
        return Capsule(p, {0, -halfLength + 0.5f}, {0, halfLength - 0.5f}, 0.62f);
      },
      Color{0.15f, 0.1f, 0.08f, 0.9f});
  r.Fill(
      [&](Vec2 p) {
        return Capsule(p, {0, -halfLength + 0.5f}, {0, halfLength - 0.5f}, 0.45f);
      },
      [](Vec2 p) {
        return Mix(Color{0.98f, 0.86f, 0.6f, 1}, Color{0.78f, 0.55f, 0.32f, 1}, engine::Clamp01(0.5f + p.x));
      });
  return r.ToSprite("Wall", kCellPixelsPerUnit);
}

engine::SpritePtr Block(int level) {
  Raster r(kCellPixels, kCellPixels);
  const bool wood = level <= 2;
  const Color base = level == 1   ? Color{0.78f, 0.55f, 0.3f, 1}
                     : level == 2 ? Color{0.62f, 0.4f, 0.22f, 1}
                     : level == 3 ? Color{0.58f, 0.6f, 0.66f, 1}
                     : level == 4 ? Color{0.45f, 0.47f, 0.55f, 1}
                                  : Color{0.32f, 0.34f, 0.42f, 1};
  auto box = [](Vec2 p) { return RoundBox(p, {0, 0}, {0.93f, 0.93f}, 0.16f); };
  r.Fill([](Vec2 p) { return RoundBox(p, {0, -0.05f}, {0.95f, 0.93f}, 0.18f); }, {0, 0, 0, 0.4f}, 0.06f);
  r.Fill(box, Darken(base, 0.5f));
  // Adding 0.08 to the distance shrinks the box, which leaves the darker fill below visible as a
  // rim.
  r.Fill([&](Vec2 p) { return box(p) + 0.08f; },
         [&](Vec2 p) {
           Color c = Mix(Lighten(base, 0.18f), Darken(base, 0.15f), engine::Clamp01(0.5f - 0.5f * p.y));
           // Flooring y gives wood one grain value per pixel column within each band a third of a
           // unit tall, which reads as streaks; stone varies in both directions.
           const float g =
               wood ? Grain({p.x * 0.15f, std::floor(p.y * 3.0f)}, 1.0f) * 0.12f : Grain(p, 3.0f) * 0.08f;
           return Darken(c, g);
         });
  if (wood) {
    // Planks, and a diagonal brace on the sturdier crate.
    for (float y : {-0.3f, 0.3f})
      r.Fill(
          [&](Vec2 p) {
            return RoundBox(p, {0, y}, {0.8f, 0.012f}, 0.01f);
          },
          WithAlpha(Darken(base, 0.5f), 0.8f));
    r.Fill([&](Vec2 p) { return Capsule(p, {-0.68f, -0.68f}, {0.68f, 0.68f}, 0.09f); }, Lighten(base, 0.12f));
    r.Fill(
        [&](Vec2 p) {
          return std::fabs(Capsule(p, {-0.68f, -0.68f}, {0.68f, 0.68f}, 0.09f)) - 0.015f;
        },
        WithAlpha(Darken(base, 0.5f), 0.8f));
    if (level == 2)
      r.Fill(
          [&](Vec2 p) {
            return Capsule(p, {-0.68f, 0.68f}, {0.68f, -0.68f}, 0.09f);
          },
          Lighten(base, 0.12f));
  } else {
    // Stone blocks with rivets; iron bands from level 4 on.
    for (int i = 0; i < 4; ++i) {
      const Vec2 c{i % 2 == 0 ? -0.66f : 0.66f, i < 2 ? -0.66f : 0.66f};
      r.Fill([&](Vec2 p) { return Circle(p, c, 0.09f); }, Lighten(base, 0.4f));
      r.Fill([&](Vec2 p) { return Circle(p, c + Vec2{0.02f, -0.02f}, 0.05f); }, Darken(base, 0.3f));
    }
    if (level >= 4)
      for (float y : {-0.35f, 0.35f})
        r.Fill(
            [&](Vec2 p) {
              return RoundBox(p, {0, y}, {0.86f, 0.08f}, 0.03f);
            },
            [&](Vec2 p) {
              // The factor 6 fits the whole gradient into the band: 0.08 above its centre gives
              // 0.02, 0.08 below gives 0.98.
              return Mix(Color{0.75f, 0.78f, 0.85f, 1}, Color{0.4f, 0.42f, 0.5f, 1},
                         engine::Clamp01(0.5f - (p.y - y) * 6.0f));
            });
    if (level >= 5)
      r.Fill([](Vec2 p) { return RoundBox(p, {0, 0}, {0.08f, 0.86f}, 0.03f); }, Color{0.7f, 0.73f, 0.8f, 1});
  }
  // Level pips along the bottom edge, so the level reads at a glance.
  for (int i = 0; i < level; ++i) {
    // Centres the row for any count: level 2 gives -0.11 and 0.11, level 5 runs from -0.44 to
    // 0.44. A sixth pip would run into the corner rivets.
    const float x = (i - (level - 1) * 0.5f) * 0.22f;
    r.Fill([&](Vec2 p) { return Circle(p, {x, -0.72f}, 0.075f); }, Color{1, 1, 1, 0.85f});
  }
  return r.ToSprite("Block_" + std::to_string(level), kCellPixelsPerUnit);
}

engine::SpritePtr Jelly(int level) {
  Raster r(kCellPixels, kCellPixels);
  const Color base{0.95f, 0.42f, 0.72f, 1};
  // Gives 0.35, 0.53 and 0.71 for levels 1 to 3.
  const float alpha = 0.35f + 0.18f * static_cast<float>(level - 1);
  auto body = [](Vec2 p) { return RoundBox(p, {0, 0}, {0.96f, 0.96f}, 0.3f); };
  r.Fill(body, [&](Vec2 p) {
    return WithAlpha(Mix(Lighten(base, 0.25f), Darken(base, 0.1f), engine::Clamp01(0.5f - 0.5f * p.y)),
                     alpha);
  });
  // One dark ring per layer, from the edge inwards: the chip on top hides the middle,
  // and the rings in the corners tell one layer from two and three without colour.
  for (int ring = 0; ring < level; ++ring) {
    // Insets of 0.03, 0.13 and 0.23 with rings 0.056 wide keep the first ring inside the body and
    // leave a gap of 0.044 between neighbours.
    const float inset = 0.03f + 0.1f * static_cast<float>(ring);
    r.Fill([&](Vec2 p) { return std::fabs(body(p) + inset) - 0.028f; }, WithAlpha(Darken(base, 0.8f), 0.95f));
  }
  r.FillClipped(
      [](Vec2 p) {
        return Circle(p, {-0.45f, 0.5f}, 0.25f);
      },
      body,
      [](Vec2) {
        return Color{1, 1, 1, 0.45f};
      },
      0.08f);
  return r.ToSprite("Jelly_" + std::to_string(level), kCellPixelsPerUnit);
}

} // namespace

void PaintBoard(SpriteMap& out) {
  out["Slot"] = [] { return Slot(); };
  out["Wall"] = [] { return Wall(); };
  // The recipes run after this loop has ended, so each must hold its own copy of the level; a
  // reference would dangle.
  for (int level = 1; level <= 5; ++level)
    out["Block_" + std::to_string(level)] = [=] { return Block(level); };
  for (int level = 1; level <= 3; ++level)
    out["Jelly_" + std::to_string(level)] = [=] { return Jelly(level); };
}

} // namespace chipfall::content::art
