#include "engine/backend/sdl/sdl_text_placement.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

PlacedLine PlaceLine(SdlTextCache* text, const DrawCommand& d, int screenH) {
  if (!text)
    return {};
  const SdlTextCache::Line line = text->Get(d.text, static_cast<int>(std::lround(d.fontPixels)), d.bold);
  if (!line.texture)
    return {};
  const int a = static_cast<int>(d.alignment);
  const int column = a % 3; // left, centre, right
  const int row = a / 3;    // upper, middle, lower
  const ScreenRect& r = d.rect;
  const float x = column == 0 ? r.x : column == 1 ? r.x + 0.5f * (r.w - line.w) : r.x + r.w - line.w;
  // Screen y grows upwards; the line's top edge in SDL coordinates.
  const float top = row == 0 ? r.y + r.h : row == 1 ? r.y + 0.5f * (r.h + line.h) : r.y + line.h;
  return {line.texture,
          {x, screenH - top, static_cast<float>(line.w), static_cast<float>(line.h)},
          d.shadow ? std::max(1.0f, d.fontPixels * 0.06f) : 0.0f};
}

} // namespace engine
