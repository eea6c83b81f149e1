/*
 * Paints a render list through SDL's renderer, or decides that the picture on screen can stay.
 * Draw compares the list with the last one, picks a full or a clipped redraw, then sends the
 * commands in list order to the sprite, line and text helpers, which flip the list's upward y into
 * SDL's downward one. Sprites that still wait for a resampled picture leave their area in
 * Impl::pending, which makes the next Draw paint there even if the list is unchanged. The frame
 * counter, the last list and the caches are brought up to date after the frame is shown.
 */
#include "engine/backend/sdl/sdl_backend.hpp"

#include "engine/backend/sdl/sdl_backend_impl.hpp"
#include "engine/backend/sdl/sdl_damage.hpp"
#include "engine/backend/sdl/sdl_sprite_geometry.hpp"
#include "engine/backend/sdl/sdl_text_placement.hpp"

#include <SDL.h>

#include <cmath>

namespace engine {

namespace {

Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255.0f)); }
SDL_Color ToSdl(Color c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }

// Has three ways to draw: a plain fill when there is no sprite, a copy of a picture resampled to
// its exact size on a software renderer, and otherwise the original texture scaled by SDL. The
// second falls through to the third when it has no picture to give.
void DrawSprite(SdlBackend::Impl& m, const DrawCommand& d, int screenW, int screenH) {
  const SDL_Color c = ToSdl(d.color);
  if (c.a == 0)
    return;
  SDL_FRect dst{d.center.x - 0.5f * d.size.x, screenH - d.center.y - 0.5f * d.size.y, d.size.x, d.size.y};
  if (!d.sprite) {
    SDL_SetRenderDrawColor(m.renderer, c.r, c.g, c.b, c.a);
    SDL_RenderFillRectF(m.renderer, &dst);
    return;
  }
  IntRect uv = d.uv;
  if (uv.w <= 0 || uv.h <= 0)
    return;
  const int turns = QuarterTurns(d.rotation);
  Vec2 center = d.center;
  Vec2 size = d.size;
  if (turns == 0 && d.rotation == 0.0f) {
    const SDL_FRect whole = dst;
    if (!CropToScreen(uv, dst, d.flipX, d.flipY, screenW, screenH))
      return;
    // What follows works from center and size, so a cropped rectangle is turned back into them,
    // with y up again.
    if (dst.w != whole.w || dst.h != whole.h) {
      center = {dst.x + 0.5f * dst.w, screenH - (dst.y + 0.5f * dst.h)};
      size = {dst.w, dst.h};
    }
  }
  if (m.prescale && turns >= 0) {
    // The cache is asked for the size on screen, after the turn: a 100 × 40 sprite on its side
    // needs a 40 × 100 picture.
    const bool sideways = turns % 2 == 1;
    const int w = static_cast<int>(std::lround(sideways ? size.y : size.x));
    const int h = static_cast<int>(std::lround(sideways ? size.x : size.y));
    if (w <= 0 || h <= 0)
      return;
    const SdlResampledPictures::Found found =
        m.resampled->For(d.source, d.sprite, uv, w, h, {d.flipX, d.flipY, turns});
    // A size seen for the first time is put off, so SDL scales it below for now. Marking its
    // bounds as pending gets the next frame drawn there, when the steady size can be resampled.
    if (found.later) {
      const SDL_Rect here = DrawnBounds(d, screenH, m.Text());
      SDL_UnionRect(&m.pending, &here, &m.pending);
    }
    if (const SdlResampledPictures::Picture* s = found.picture) {
      // Colour and alpha stay set on a texture that several commands may share, so they are set
      // again before each copy.
      SDL_SetTextureColorMod(s->texture, c.r, c.g, c.b);
      SDL_SetTextureAlphaMod(s->texture, c.a);
      // An opaque picture faded by its colour needs blending again.
      SDL_SetTextureBlendMode(s->texture, s->opaque && c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
      // Whole-pixel corners keep the copy one to one, without a second scaling: centre 100.3 and
      // width 41 start at 79.8, rounded to 80. Flips and turns are already in the picture.
      const SDL_Rect at{static_cast<int>(std::lround(center.x - 0.5f * w)),
                        static_cast<int>(std::lround(screenH - center.y - 0.5f * h)), w, h};
      SDL_RenderCopy(m.renderer, s->texture, nullptr, &at);
      return;
    }
  }
  const SdlTextureCache::Entry* cached = m.textures->For(d.sprite);
  if (!cached)
    return;
  SDL_Texture* t = cached->texture;
  SDL_SetTextureColorMod(t, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(t, c.a);
  const SDL_Rect src{uv.x, uv.y, uv.w, uv.h};
  const int flip = (d.flipX ? SDL_FLIP_HORIZONTAL : 0) | (d.flipY ? SDL_FLIP_VERTICAL : 0);
  // SDL turns clockwise for a positive angle, hence the minus sign.
  if (d.rotation == 0.0f && flip == 0)
    SDL_RenderCopyF(m.renderer, t, &src, &dst);
  else
    SDL_RenderCopyExF(m.renderer, t, &src, &dst, -d.rotation, nullptr, static_cast<SDL_RendererFlip>(flip));
}

// Builds two vertices for each point and two triangles for each segment, so three points give 6
// vertices and 12 indices. widths and colors need an entry for every point.
void DrawLine(SdlBackend::Impl& m, const DrawCommand& d, int screenH) {
  const size_t n = d.points.size();
  if (n < 2)
    return;
  m.vertices.clear();
  m.indices.clear();
  for (size_t i = 0; i < n; ++i) {
    // The strip's edge at each point is offset along the mean of the neighbouring
    // segments' normals, so joints neither gap nor overlap much.
    const Vec2 prev = d.points[i > 0 ? i - 1 : i];
    const Vec2 next = d.points[i + 1 < n ? i + 1 : i];
    // At (10, 0) between (0, 0) and (10, 10) the direction is the diagonal, and the edges are
    // offset along (-0.71, 0.71). An end point stands in for its missing neighbour; if both
    // neighbours coincide, the fallback direction avoids dividing by zero.
    Vec2 dir = next - prev;
    const float len = dir.Length();
    dir = len > 1e-5f ? dir * (1.0f / len) : Vec2{1.0f, 0.0f};
    const Vec2 normal{-dir.y, dir.x};
    const float half = 0.5f * d.widths[i];
    const SDL_Color c = ToSdl(d.colors[i]);
    const Vec2 a = d.points[i] + normal * half;
    const Vec2 b = d.points[i] - normal * half;
    m.vertices.push_back({{a.x, screenH - a.y}, c, {0, 0}});
    m.vertices.push_back({{b.x, screenH - b.y}, c, {0, 0}});
    if (i + 1 < n) {
      // Vertices k and k + 1 belong to this point, k + 2 and k + 3 to the next, which the
      // following pass adds.
      const int k = static_cast<int>(2 * i);
      m.indices.insert(m.indices.end(), {k, k + 1, k + 2, k + 1, k + 3, k + 2});
    }
  }
  SDL_RenderGeometry(m.renderer, nullptr, m.vertices.data(), static_cast<int>(m.vertices.size()),
                     m.indices.data(), static_cast<int>(m.indices.size()));
}

void DrawText(SdlBackend::Impl& m, const DrawCommand& d, int screenH) {
  const PlacedLine line = PlaceLine(m.Text(), d, screenH);
  if (!line.texture)
    return;
  const SDL_Color c = ToSdl(d.color);
  // The shadow is the same texture tinted black, and goes first so that the text covers it. It
  // fades with the text: alpha 255 gives 114.
  if (d.shadow) {
    SDL_FRect s = line.at;
    s.x += line.shadow;
    s.y += line.shadow;
    SDL_SetTextureColorMod(line.texture, 0, 0, 0);
    SDL_SetTextureAlphaMod(line.texture, static_cast<Uint8>(c.a * 0.45f));
    SDL_RenderCopyF(m.renderer, line.texture, nullptr, &s);
  }
  SDL_SetTextureColorMod(line.texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(line.texture, c.a);
  SDL_RenderCopyF(m.renderer, line.texture, nullptr, &line.at);
}

// May say false for a backdrop that does cover the screen, at the cost of one needless clear; a
// wrong true would leave old pixels showing. On a 540-pixel-wide screen a centred picture must be
// at least 542 wide.
bool CoversScreenOpaquely(SdlBackend::Impl& m, const DrawCommand& d, int screenW, int screenH) {
  if (d.kind != DrawKind::Sprite || !d.sprite || d.color.a < 1.0f || QuarterTurns(d.rotation) < 0)
    return false;
  const SdlTextureCache::Entry* cached = m.textures->For(d.sprite);
  if (!cached || !cached->opaque)
    return false;
  const bool sideways = QuarterTurns(d.rotation) % 2 == 1;
  const float w = sideways ? d.size.y : d.size.x;
  const float h = sideways ? d.size.x : d.size.y;
  // A pixel of slack for rounding at the edges.
  return d.center.x - 0.5f * w <= -1.0f && d.center.x + 0.5f * w >= screenW + 1.0f &&
         d.center.y - 0.5f * h <= -1.0f && d.center.y + 0.5f * h >= screenH + 1.0f;
}

} // namespace

bool SdlBackend::Draw(const RenderList& list) {
  Impl& m = *impl_;
  if (!m.redraw && SDL_RectEmpty(&m.pending) && SameDrawing(list, m.last))
    return false;
  const int w = m.Width();
  const int h = m.Height();
  // The software renderer's picture stays between frames, so only where the list
  // changed is drawn again: an idle hint flashing three chips redraws three cells.
  SDL_Rect damage{};
  // Has to come before the two resets below, as it reads both redraw and pending. DrawSprite then
  // gathers pending afresh for the next frame.
  const bool partly = m.prescale && !m.redraw && Damage(m.last, list, m.pending, w, h, m.Text(), damage);
  m.redraw = false;
  m.pending = {};
  if (partly && SDL_RectEmpty(&damage)) {
    m.last = list; // what changed is off the screen
    return false;
  }
  m.resampled->BeginFrame(m.frame);
  if (partly)
    SDL_RenderSetClipRect(m.renderer, &damage);
  // Clearing is a full-screen fill; skip it when the backdrop paints every pixel anyway.
  if (!m.prescale || list.commands.empty() || !CoversScreenOpaquely(m, list.commands.front(), w, h)) {
    const SDL_Color clear = ToSdl(list.clearColor);
    SDL_SetRenderDrawColor(m.renderer, clear.r, clear.g, clear.b, 255);
    if (partly) {
      // SDL_RenderClear would ignore the clip.
      SDL_SetRenderDrawBlendMode(m.renderer, SDL_BLENDMODE_NONE);
      // With blending off the clear colour replaces the old pixels; blending is then restored for
      // the translucent fills of DrawSprite.
      SDL_RenderFillRect(m.renderer, &damage);
      SDL_SetRenderDrawBlendMode(m.renderer, SDL_BLENDMODE_BLEND);
    } else {
      SDL_RenderClear(m.renderer);
    }
  }
  // A partial redraw still goes through every command, so that layers overlapping inside the clip
  // are blended in their usual order.
  for (const DrawCommand& d : list.commands) {
    switch (d.kind) {
    case DrawKind::Sprite:
      DrawSprite(m, d, w, h);
      break;
    case DrawKind::Line:
      DrawLine(m, d, h);
      break;
    case DrawKind::Text:
      DrawText(m, d, h);
      break;
    }
  }
  // The clip would otherwise stay on the renderer and cut the next full redraw.
  if (partly)
    SDL_RenderSetClipRect(m.renderer, nullptr);
  SDL_RenderPresent(m.renderer);
  m.text->EndFrame();
  // The count moves with frames shown, not with skipped ones, so a still screen does no clean-up.
  if (++m.frame % 120 == 0) {
    m.resampled->DropStale(m.frame);
    m.textures->DropExpired();
  }
  m.last = list;
  ++m.drawn;
  if (partly)
    ++m.partlyDrawn;
  return true;
}

} // namespace engine
