#include "content/art/painters.hpp"

#include <algorithm>

namespace chipfall::content::art {

namespace {

// Cells are 0.7 world units; the exit mark is painted at 96 pixels for one cell.
constexpr int kCellPixels = 96;
constexpr float kCellPixelsPerUnit = kCellPixels / 0.7f;

// A little treasure chest of gold and dark wood, squarer and warmer than any chip, so it
// never reads as one of the six colours.
engine::SpritePtr DropItem() {
  Raster r(kChipPixels, kChipPixels);
  const auto body = [](Vec2 p) { return RoundBox(p, {0.0f, -0.1f}, {0.74f, 0.56f}, 0.14f); };
  const auto lid = [](Vec2 p) { return RoundBox(p, {0.0f, 0.5f}, {0.74f, 0.26f}, 0.2f); };
  const auto chest = [&](Vec2 p) { return std::min(body(p), lid(p)); };
  r.Fill([&](Vec2 p) { return chest({p.x, p.y + 0.08f}); }, {0, 0, 0, 0.38f}, 0.08f);
  r.Fill(chest, Color{0.3f, 0.17f, 0.07f, 1});
  r.Fill(
      [&](Vec2 p) { return body(p) + 0.07f; },
      [](Vec2 p) {
        return Mix(Color{0.72f, 0.44f, 0.2f, 1}, Color{0.45f, 0.25f, 0.1f, 1}, engine::Clamp01(0.5f - p.y));
      });
  r.Fill([&](Vec2 p) { return lid(p) + 0.07f; },
         [](Vec2 p) {
           return Mix(Color{0.86f, 0.56f, 0.26f, 1}, Color{0.6f, 0.35f, 0.14f, 1},
                      engine::Clamp01(1.4f - 1.6f * p.y));
         });
  // Gold bands and the lock.
  const Color gold{1.0f, 0.82f, 0.3f, 1};
  r.Fill([](Vec2 p) { return RoundBox(p, {-0.42f, 0.05f}, {0.09f, 0.7f}, 0.04f); }, gold);
  r.Fill([](Vec2 p) { return RoundBox(p, {0.42f, 0.05f}, {0.09f, 0.7f}, 0.04f); }, gold);
  r.Fill([](Vec2 p) { return RoundBox(p, {0.0f, 0.2f}, {0.76f, 0.06f}, 0.03f); }, Darken(gold, 0.3f));
  r.Fill([](Vec2 p) { return RoundBox(p, {0.0f, 0.12f}, {0.17f, 0.2f}, 0.06f); }, Lighten(gold, 0.3f));
  r.Fill([](Vec2 p) { return Circle(p, {0.0f, 0.14f}, 0.06f); }, Color{0.25f, 0.14f, 0.05f, 1});
  r.Fill([](Vec2 p) { return Circle(p, {-0.5f, 0.6f}, 0.07f); }, {1, 1, 1, 0.7f}, 0.03f);
  return r.ToSprite("DropItem", kChipPixelsPerUnit);
}

// Two bright chevrons pointing down and out of the board; drawn just under an exit cell.
engine::SpritePtr Exit() {
  Raster r(kCellPixels, kCellPixels);
  const auto chevron = [](Vec2 p, float y) {
    return std::min(Capsule(p, {-0.34f, y + 0.22f}, {0.0f, y}, 0.07f),
                    Capsule(p, {0.34f, y + 0.22f}, {0.0f, y}, 0.07f));
  };
  const auto both = [&](Vec2 p) { return std::min(chevron(p, 0.1f), chevron(p, -0.35f)); };
  r.Fill([&](Vec2 p) { return both(p) - 0.05f; }, Color{0.05f, 0.2f, 0.1f, 0.6f});
  r.Fill(both, [](Vec2 p) {
    return Mix(Color{0.55f, 1.0f, 0.6f, 1}, Color{0.2f, 0.8f, 0.4f, 1}, engine::Clamp01(-0.6f - p.y));
  });
  return r.ToSprite("Exit", kCellPixelsPerUnit);
}

} // namespace

void PaintDrops(SpriteMap& out) {
  out["DropItem"] = [] { return DropItem(); };
  out["Exit"] = [] { return Exit(); };
}

} // namespace chipfall::content::art
