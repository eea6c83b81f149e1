/*
 * Turns the differences between two render lists into one rectangle to paint again. Damage starts
 * from the pending area, joins the box DrawnBounds gives for each changed command, then clips the
 * result and weighs it against the screen's area. The boxes must hold every pixel the drawing may
 * touch, since whatever lies outside keeps its old picture.
 */
#include "engine/backend/sdl/sdl_damage.hpp"

#include "engine/backend/sdl/sdl_sprite_geometry.hpp"
#include "engine/backend/sdl/sdl_text_placement.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

SDL_Rect DrawnBounds(const DrawCommand& d, int screenH, SdlTextCache* text) {
  float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f; // SDL's pixels, y down
  switch (d.kind) {
  case DrawKind::Sprite: {
    float hx = 0.5f * std::fabs(d.size.x), hy = 0.5f * std::fabs(d.size.y);
    const int turns = QuarterTurns(d.rotation);
    // At a free angle the half diagonal bounds the sprite whichever way it points: 30 × 40 gives
    // hypot(15, 20) = 25 each way.
    if (turns < 0)
      hx = hy = std::hypot(hx, hy);
    else if (turns % 2 == 1)
      std::swap(hx, hy);
    x0 = d.center.x - hx;
    x1 = d.center.x + hx;
    y0 = screenH - d.center.y - hy;
    y1 = screenH - d.center.y + hy;
    break;
  }
  case DrawKind::Line: {
    if (d.points.empty())
      return {};
    float half = 0.0f;
    // The strip's corners lie half a width from their points, so the widest point's margin covers
    // the whole line.
    for (float width : d.widths)
      half = std::max(half, 0.5f * std::fabs(width));
    x0 = x1 = d.points.front().x;
    y0 = y1 = screenH - d.points.front().y;
    for (const Vec2 p : d.points) {
      x0 = std::min(x0, p.x);
      x1 = std::max(x1, p.x);
      y0 = std::min(y0, screenH - p.y);
      y1 = std::max(y1, screenH - p.y);
    }
    x0 -= half;
    x1 += half;
    y0 -= half;
    y1 += half;
    break;
  }
  case DrawKind::Text: {
    // Laid out as it is drawn, which may run past its rectangle.
    const PlacedLine line = PlaceLine(text, d, screenH);
    if (!line.texture)
      return {};
    x0 = line.at.x;
    y0 = line.at.y;
    x1 = x0 + line.at.w + line.shadow;
    y1 = y0 + line.at.h + line.shadow;
    break;
  }
  }
  constexpr float kSpare = 2.0f;
  const int left = static_cast<int>(std::floor(x0 - kSpare));
  const int top = static_cast<int>(std::floor(y0 - kSpare));
  return {left, top, static_cast<int>(std::ceil(x1 + kSpare)) - left,
          static_cast<int>(std::ceil(y1 + kSpare)) - top};
}

bool Damage(const RenderList& last, const RenderList& list, SDL_Rect pending, int screenW, int screenH,
            SdlTextCache* text, SDL_Rect& damage) {
  damage = pending;
  const bool partly = ForEachChange(last, list, [&](const DrawCommand& d) {
    const SDL_Rect r = DrawnBounds(d, screenH, text);
    // SDL_UnionRect passes over an empty rectangle, so a command that draws nothing does not
    // stretch the box to (0, 0).
    SDL_UnionRect(&damage, &r, &damage);
  });
  if (!partly)
    return false;
  const SDL_Rect screen{0, 0, screenW, screenH};
  // Changes wholly off the screen still return true, with an empty rectangle that Draw takes as
  // nothing to show.
  if (!SDL_IntersectRect(&damage, &screen, &damage))
    damage = {};
  // Most of the screen: one full redraw costs less than a clipped one.
  constexpr int kMostPercent = 60;
  return static_cast<long>(damage.w) * damage.h * 100 < static_cast<long>(screenW) * screenH * kMostPercent;
}

} // namespace engine
