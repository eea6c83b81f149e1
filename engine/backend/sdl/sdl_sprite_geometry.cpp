/*
 * Works out in plain arithmetic how a sprite's quad can be drawn more cheaply: as a whole number
 * of quarter turns, or cut to the screen. Neither function touches the renderer.
 */
#include "engine/backend/sdl/sdl_sprite_geometry.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// A rotation within this of a quarter turn is drawn as that quarter turn.
constexpr float kQuarterTurnSlack = 0.01f;

} // namespace

int QuarterTurns(float degrees) {
  const float q = degrees / 90.0f;
  const float r = std::round(q);
  if (std::fabs(q - r) * 90.0f > kQuarterTurnSlack)
    return -1;
  // The % operator keeps the sign, so -90 degrees gives -1, then 3.
  return ((static_cast<int>(r) % 4) + 4) % 4;
}

bool CropToScreen(IntRect& uv, SDL_FRect& dst, bool flipX, bool flipY, int screenW, int screenH) {
  auto axis = [](int& from, int& length, float& at, float& extent, bool flip, int screen) {
    const float lo = std::max(at, 0.0f);
    const float hi = std::min(at + extent, static_cast<float>(screen));
    if (hi <= lo)
      return false;
    if (lo == at && hi == at + extent)
      return true;
    // With at -100, extent 400, length 100 and screen 200, scale is 4 and source pixels 25 to 75
    // show; 24 to 76 are kept, giving at -4 and extent 208.
    const float scale = extent / static_cast<float>(length); // screen pixels per source pixel
    float a = (lo - at) / scale;
    float b = (hi - at) / scale;
    if (flip) {
      const float a2 = static_cast<float>(length) - b;
      b = static_cast<float>(length) - a;
      a = a2;
    }
    const int i0 = std::max(0, static_cast<int>(std::floor(a)) - 1);
    const int i1 = std::min(length, static_cast<int>(std::ceil(b)) + 1);
    const int kept = i1 - i0;
    at += static_cast<float>(flip ? length - i1 : i0) * scale;
    extent = static_cast<float>(kept) * scale;
    from += i0;
    length = kept;
    return kept > 0;
  };
  // False can come after x was already cut, so uv and dst are meaningful only on true.
  return axis(uv.x, uv.w, dst.x, dst.w, flipX, screenW) && axis(uv.y, uv.h, dst.y, dst.h, flipY, screenH);
}

} // namespace engine
