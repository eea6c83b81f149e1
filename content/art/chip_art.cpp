/*
 * Registers recipes for the chip sprites and the power-ups made from them. A recipe builds a
 * Raster, paints it from back to front and turns it into a sprite, so the order of the fills
 * decides what ends up on top. Simple and cross bombs are a chip body with a mark painted over it,
 * while the colour bomb has a disc of its own. ChipShape gives the silhouettes as signed
 * distances, which lets the body and the colour bomb's emblem use them at different sizes.
 */
#include "content/art/art_library.hpp"
#include "content/art/painters.hpp"

#include <algorithm>
#include <cmath>

namespace chipfall::content::art {

namespace {

// The corner lists are local statics because ChipShape runs once per pixel of a fill; they are
// built on the first call and then shared by reference.
const std::vector<Vec2>& Diamond() {
  static const std::vector<Vec2> v = RegularPolygon(4, 0.86f, 0.0f);
  return v;
}
const std::vector<Vec2>& Star() {
  static const std::vector<Vec2> v = StarPolygon(5, 0.95f, 0.5f, 0.0f);
  return v;
}
const std::vector<Vec2>& Heart() {
  static const std::vector<Vec2> v = {{0.0f, -0.84f}, {-0.76f, 0.05f}, {0.0f, 0.5f}, {0.76f, 0.05f}};
  return v;
}
const std::vector<Vec2>& Triangle() {
  static const std::vector<Vec2> v = {{0.0f, 0.78f}, {-0.86f, -0.7f}, {0.86f, -0.7f}};
  return v;
}

} // namespace

// The triangle is the default case, so id 5 and any id outside 0 to 4 get it. Subtracting a small
// number from a polygon's distance moves its outline outward by that much and rounds its corners.
float ChipShape(int colourId, Vec2 p) {
  switch (colourId) {
  case 0:
    return Circle(p, {0, 0}, 0.8f);
  case 1:
    return RoundBox(p, {0, 0}, {0.72f, 0.72f}, 0.2f);
  case 2:
    return Polygon(p, Diamond()) - 0.06f;
  case 3:
    return Polygon(p, Star()) - 0.05f;
  case 4: {
    // A heart: a diamond with two round lobes on its upper edges.
    const float body = Polygon({p.x, p.y + 0.12f}, Heart()) - 0.04f;
    // The lobes are placed in p itself, while the body is sampled at p.y + 0.12 and so sits 0.12
    // lower. Moving the heart means moving both.
    const float lobes = std::min(Circle(p, {-0.4f, 0.3f}, 0.44f), Circle(p, {0.4f, 0.3f}, 0.44f));
    return std::min(body, lobes);
  }
  default:
    return Polygon({p.x, p.y + 0.04f}, Triangle()) - 0.08f;
  }
}

void PaintChipBody(Raster& r, int id, Color base, Vec2 centre, float scale) {
  // Painted in the chip's own space: q is p moved and scaled so the chip spans -1 to 1,
  // and its distances are scaled back.
  auto at = [=](Vec2 p) { return (p - centre) * (1.0f / scale); };
  auto shape = [=](Vec2 p) { return ChipShape(id, at(p)) * scale; };
  // Soft drop shadow, a dark rim, then the body with a top-lit gradient.
  r.Fill(
      [&](Vec2 p) {
        // Sampling at a higher point shifts the shape down, which puts the shadow below the chip.
        return ChipShape(id, at({p.x, p.y + 0.07f * scale})) * scale;
      },
      {0, 0, 0, 0.35f}, 0.08f * scale);
  const Color rim = Darken(base, 0.55f);
  r.Fill(shape, rim);
  const Color top = Lighten(base, 0.35f);
  const Color bottom = Darken(base, 0.2f);
  // Adding to the distance shrinks the shape, so a band of the rim colour stays visible round the
  // face.
  r.Fill([&](Vec2 p) { return shape(p) + 0.07f * scale; },
         [&](Vec2 p) {
           const Vec2 q = at(p);
           // Top colour to bottom colour: q.y = 0.9 gives about 0.005, 0 gives 0.5 and -0.9 gives
           // 0.995.
           const float t = engine::Clamp01(0.5f - 0.55f * q.y);
           Color c = Mix(top, bottom, t);
           // A little light from the upper left.
           const float lit = engine::Clamp01(1.0f - (q - Vec2{-0.35f, 0.4f}).Length() * 0.9f);
           return Lighten(c, 0.25f * lit);
         });
  // Gloss: a soft white ellipse high on the body, kept inside it.
  r.FillClipped(
      [&](Vec2 p) {
        const Vec2 a = at(p);
        // The ellipse is a circle in stretched space: radius 0.42 becomes 0.525 sideways and 0.231
        // up and down. Scaling the result by 0.55 makes the distance exact along y and too small
        // along x, so the edge fades more gently at the sides.
        const Vec2 q{(a.x + 0.12f) / 1.25f, (a.y - 0.42f) / 0.55f};
        return (q.Length() - 0.42f) * 0.55f * scale;
      },
      [&](Vec2 p) { return shape(p) + 0.12f * scale; },
      [](Vec2) {
        return Color{1, 1, 1, 0.42f};
      },
      0.05f * scale);
  r.Fill(
      [&](Vec2 p) {
        return Circle(at(p), {-0.32f, 0.38f}, 0.07f) * scale;
      },
      {1, 1, 1, 0.8f}, 0.02f * scale);
}

namespace {

engine::SpritePtr PlainChip(int id, const std::string& name) {
  Raster r(kChipPixels, kChipPixels);
  PaintChipBody(r, id, ArtLibrary::ChipColor(id));
  return r.ToSprite(name, kChipPixelsPerUnit);
}

// The positions are fixed in shape space, so the mark fits a body painted with the default centre
// and scale.
void PaintBombMark(Raster& r) {
  // A black round bomb with a highlight, a fuse and a bright spark.
  r.Fill([](Vec2 p) { return Circle(p, {0.0f, -0.06f}, 0.5f); }, {0, 0, 0, 0.35f}, 0.1f);
  r.Fill(
      [](Vec2 p) {
        return Circle(p, {0.0f, -0.08f}, 0.42f);
      },
      [](Vec2 p) {
        // Lightest at the upper left and fully dark from 0.55 away, which the ball's lower right
        // edge reaches.
        const float t = engine::Clamp01((p - Vec2{-0.15f, 0.08f}).Length() / 0.55f);
        return Mix({0.42f, 0.42f, 0.5f, 1}, {0.06f, 0.06f, 0.09f, 1}, t);
      });
  r.Fill([](Vec2 p) { return RoundBox(p, {0.22f, 0.33f}, {0.1f, 0.08f}, 0.03f); }, {0.2f, 0.2f, 0.25f, 1});
  r.Fill([](Vec2 p) { return Capsule(p, {0.25f, 0.4f}, {0.38f, 0.58f}, 0.035f); }, {0.85f, 0.7f, 0.45f, 1});
  r.Fill([](Vec2 p) { return Circle(p, {0.4f, 0.62f}, 0.16f); }, {1.0f, 0.75f, 0.2f, 0.5f}, 0.12f);
  const auto spark = StarPolygon(4, 0.17f, 0.05f, 45.0f);
  r.Fill([&](Vec2 p) { return Polygon(p - Vec2{0.4f, 0.62f}, spark); }, {1.0f, 0.97f, 0.7f, 1});
  r.Fill([](Vec2 p) { return Circle(p, {-0.16f, 0.06f}, 0.09f); }, {1, 1, 1, 0.55f}, 0.03f);
}

void PaintCrossMark(Raster& r) {
  // White arrows along the row and the column, with a dark outline.
  std::vector<std::vector<Vec2>> heads;
  for (int k = 0; k < 4; ++k) {
    const float a = k * 1.5707963f;
    const Vec2 dir{std::cos(a), std::sin(a)};
    const Vec2 side{-dir.y, dir.x};
    // Tip first, then the two base corners. For k = 0 the head is (0.86, 0), (0.52, 0.24), (0.52,
    // -0.24); the others are quarter turns of it.
    heads.push_back({dir * 0.86f, dir * 0.52f + side * 0.24f, dir * 0.52f - side * 0.24f});
  }
  auto arrows = [&](Vec2 q, float grow) {
    // Kept small enough that the chip's own shape and colour still show around them.
    constexpr float k = 0.72f;
    const Vec2 p = q * (1.0f / k);
    float d = std::min(Capsule(p, {-0.5f, 0}, {0.5f, 0}, 0.11f), Capsule(p, {0, -0.5f}, {0, 0.5f}, 0.11f));
    for (const auto& head : heads)
      d = std::min(d, Polygon(p, head) - 0.03f);
    // The distance goes back to the raster's units before grow is taken off, so the outline is
    // 0.07 wide whatever k is.
    return d * k - grow;
  };
  r.Fill([&](Vec2 p) { return arrows(p, 0.07f); }, {0.1f, 0.08f, 0.15f, 0.85f});
  r.Fill([&](Vec2 p) { return arrows(p, 0.0f); },
         [](Vec2 p) {
           return Mix({1, 1, 1, 1}, {0.85f, 0.9f, 1.0f, 1}, engine::Clamp01(0.5f - p.y));
         });
}

// An emblem of 0 or more is a colour id whose small silhouette goes in the middle; a negative one
// gives a white star instead.
void PaintColorBomb(Raster& r, int emblem) {
  r.Fill([](Vec2 p) { return Circle(p, {0, -0.07f}, 0.86f); }, {0, 0, 0, 0.4f}, 0.08f);
  r.Fill([](Vec2 p) { return Circle(p, {0, 0}, 0.86f); }, {0.1f, 0.07f, 0.16f, 1});
  // A ring of the six colours.
  r.Fill(
      [](Vec2 p) {
        return std::fabs(Circle(p, {0, 0}, 0.62f)) - 0.17f;
      },
      [](Vec2 p) {
        // Maps the angle to 0..1, starting and ending at the left. A point straight to the right
        // has a = 0.5 and seg = 3, the start of colour 3.
        float a = std::atan2(p.y, p.x) / 6.2831853f + 0.5f;
        const float seg = a * 6.0f;
        // The remainder is needed where a reaches exactly 1: seg is then 6, which must wrap to
        // colour 0.
        const int i = static_cast<int>(seg) % 6;
        const int j = (i + 1) % 6;
        // Colours blend over the last fifth of a segment: seg = 2.9 gives t = 0.5, halfway between
        // colours 2 and 3.
        const float t = engine::Clamp01((seg - std::floor(seg) - 0.8f) / 0.2f);
        return Lighten(Mix(ArtLibrary::ChipColor(i), ArtLibrary::ChipColor(j), t), 0.15f);
      });
  r.Fill(
      [](Vec2 p) {
        return Circle(p, {0, 0}, 0.42f);
      },
      [](Vec2 p) {
        const float t = engine::Clamp01((p - Vec2{-0.12f, 0.12f}).Length() / 0.5f);
        return Mix({0.42f, 0.36f, 0.55f, 1}, {0.12f, 0.08f, 0.2f, 1}, t);
      });
  if (emblem >= 0) {
    const Color c = ArtLibrary::ChipColor(emblem);
    r.Fill([&](Vec2 p) { return ChipShape(emblem, p * (1.0f / 0.34f)) * 0.34f; }, Lighten(c, 0.2f));
  } else {
    const auto star = StarPolygon(4, 0.3f, 0.08f, 0.0f);
    r.Fill([&](Vec2 p) { return Polygon(p, star); }, {1, 1, 1, 0.95f});
  }
  r.FillClipped(
      [](Vec2 p) {
        return Circle(p, {-0.25f, 0.45f}, 0.3f);
      },
      [](Vec2 p) {
        return Circle(p, {0, 0}, 0.84f);
      },
      [](Vec2) {
        return Color{1, 1, 1, 0.3f};
      },
      0.12f);
}

} // namespace

void PaintChips(SpriteMap& out) {
  const auto& names = ArtLibrary::ColorNames();
  for (int id = 0; id < 6; ++id) {
    const std::string& c = names[static_cast<size_t>(id)];
    // The lambdas run after this loop has ended, so they hold their own copies of id and the name.
    out["Chip_" + c] = [id, c] { return PlainChip(id, "Chip_" + c); };
    out["SimpleBomb_" + c] = [id, c] {
      Raster r(kChipPixels, kChipPixels);
      PaintChipBody(r, id, ArtLibrary::ChipColor(id));
      PaintBombMark(r);
      return r.ToSprite("SimpleBomb_" + c, kChipPixelsPerUnit);
    };
    out["CrossBomb_" + c] = [id, c] {
      Raster r(kChipPixels, kChipPixels);
      PaintChipBody(r, id, ArtLibrary::ChipColor(id));
      PaintCrossMark(r);
      return r.ToSprite("CrossBomb_" + c, kChipPixelsPerUnit);
    };
    out["ColorBomb_" + c] = [id, c] {
      Raster r(kChipPixels, kChipPixels);
      PaintColorBomb(r, id);
      return r.ToSprite("ColorBomb_" + c, kChipPixelsPerUnit);
    };
  }
  out["ColorBomb"] = [] {
    Raster r(kChipPixels, kChipPixels);
    PaintColorBomb(r, -1);
    return r.ToSprite("ColorBomb", kChipPixelsPerUnit);
  };
  // Of no colour: the icons of an order for power-ups of a kind, whatever their colour.
  const Color neutral{0.62f, 0.64f, 0.7f, 1.0f};
  out["SimpleBomb"] = [neutral] {
    Raster r(kChipPixels, kChipPixels);
    // Shape 0, the disc, stands in for a body of no colour.
    PaintChipBody(r, 0, neutral);
    PaintBombMark(r);
    return r.ToSprite("SimpleBomb", kChipPixelsPerUnit);
  };
  out["CrossBomb"] = [neutral] {
    Raster r(kChipPixels, kChipPixels);
    PaintChipBody(r, 0, neutral);
    PaintCrossMark(r);
    return r.ToSprite("CrossBomb", kChipPixelsPerUnit);
  };
}

} // namespace chipfall::content::art
