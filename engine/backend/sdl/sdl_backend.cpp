#include "engine/backend/sdl/sdl_backend.hpp"

#include "engine/backend/sdl/sdl_audio.hpp"
#include "engine/backend/sdl/sdl_text.hpp"
#include "engine/runtime.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace engine {

struct SdlBackend::Impl {
  SdlOptions options;
  SDL_Window* window = nullptr;
  SDL_Surface* canvas = nullptr; // offscreen: the software renderer draws here
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<SdlTextCache> text;
  std::unique_ptr<SdlAudio> audio;
  struct CachedTexture {
    SDL_Texture* texture = nullptr;
    std::weak_ptr<const Texture> source;
  };
  std::unordered_map<uint64_t, CachedTexture> textures;
  std::vector<Touch> touches;
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
  bool ttf = false;
  bool image = false;
  long frame = 0;

  ~Impl() {
    for (auto& [id, t] : textures)
      SDL_DestroyTexture(t.texture);
    text.reset();
    audio.reset();
    if (renderer)
      SDL_DestroyRenderer(renderer);
    if (canvas)
      SDL_FreeSurface(canvas);
    if (window)
      SDL_DestroyWindow(window);
    if (ttf)
      TTF_Quit();
    if (image)
      IMG_Quit();
    SDL_Quit();
  }

  int Width() const {
    int w = options.width, h = options.height;
    if (renderer)
      SDL_GetRendererOutputSize(renderer, &w, &h);
    return w;
  }
  int Height() const {
    int w = options.width, h = options.height;
    if (renderer)
      SDL_GetRendererOutputSize(renderer, &w, &h);
    return h;
  }

  SDL_Texture* TextureFor(const SpritePtr& sprite);
  void DrawSprite(const DrawCommand& d, int screenH);
  void DrawLine(const DrawCommand& d, int screenH);
  void DrawText(const DrawCommand& d, int screenH);
  void GarbageCollect();
};

namespace {

Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255.0f)); }
SDL_Color ToSdl(Color c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }

} // namespace

SdlBackend::SdlBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
SdlBackend::~SdlBackend() = default;

std::unique_ptr<SdlBackend> SdlBackend::Create(const SdlOptions& options, std::string* error) {
  auto fail = [&](const std::string& what) -> std::unique_ptr<SdlBackend> {
    if (error)
      *error = what + ": " + SDL_GetError();
    return nullptr;
  };
  if (options.offscreen)
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
  auto impl = std::make_unique<Impl>();
  impl->options = options;
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    SDL_Quit();
    if (error)
      *error = std::string("cannot start the video system: ") + SDL_GetError();
    impl.reset();
    return nullptr;
  }
  if (options.offscreen) {
    impl->canvas =
        SDL_CreateRGBSurfaceWithFormat(0, options.width, options.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!impl->canvas)
      return fail("cannot make the offscreen canvas");
    impl->renderer = SDL_CreateSoftwareRenderer(impl->canvas);
    if (!impl->renderer)
      return fail("cannot make the software renderer");
  } else {
    impl->window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                         options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!impl->window)
      return fail("cannot open a window");
    Uint32 flags = SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    impl->renderer = SDL_CreateRenderer(impl->window, -1, flags);
    if (!impl->renderer)
      impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_SOFTWARE);
    if (!impl->renderer)
      return fail("cannot make a renderer");
  }
  SDL_SetRenderDrawBlendMode(impl->renderer, SDL_BLENDMODE_BLEND);
  impl->ttf = TTF_Init() == 0;
  if (!impl->ttf)
    TheLog().Warning(std::string("text is off: ") + TTF_GetError());
  impl->image = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;
  impl->text = std::make_unique<SdlTextCache>(impl->renderer);
  if (options.audio)
    impl->audio = SdlAudio::Open();
  return std::unique_ptr<SdlBackend>(new SdlBackend(std::move(impl)));
}

int SdlBackend::PixelWidth() const { return impl_->Width(); }
int SdlBackend::PixelHeight() const { return impl_->Height(); }
bool SdlBackend::Offscreen() const { return impl_->options.offscreen; }
AudioDevice* SdlBackend::Audio() { return impl_->audio.get(); }

bool SdlBackend::PollEvents(Input& input) {
  Impl& m = *impl_;
  const int w = m.Width();
  const int h = m.Height();
  input.SetScreenSize(w, h);
  // Window coordinates to drawable pixels (they differ on high-DPI screens).
  float sx = 1.0f, sy = 1.0f;
  if (m.window) {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(m.window, &ww, &wh);
    if (ww > 0 && wh > 0) {
      sx = static_cast<float>(w) / ww;
      sy = static_cast<float>(h) / wh;
    }
  }
  auto toScreen = [&](int x, int y) { return Vec2{x * sx, h - y * sy}; };

  std::vector<Touch> touches = input.Touches();
  bool running = true;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
    case SDL_QUIT:
      running = false;
      break;
    case SDL_KEYDOWN:
      if (e.key.keysym.sym == SDLK_ESCAPE)
        running = false;
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID)
        input.MouseMove(toScreen(e.motion.x, e.motion.y));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID)
        break;
      input.MouseMove(toScreen(e.button.x, e.button.y));
      if (e.button.button == SDL_BUTTON_LEFT)
        input.MouseButton(0, e.type == SDL_MOUSEBUTTONDOWN);
      else if (e.button.button == SDL_BUTTON_RIGHT)
        input.MouseButton(1, e.type == SDL_MOUSEBUTTONDOWN);
      else if (e.button.button == SDL_BUTTON_MIDDLE)
        input.MouseButton(2, e.type == SDL_MOUSEBUTTONDOWN);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const int id = static_cast<int>(e.tfinger.fingerId);
      const Vec2 p{e.tfinger.x * w, (1.0f - e.tfinger.y) * h};
      auto it =
          std::find_if(touches.begin(), touches.end(), [&](const Touch& t) { return t.fingerId == id; });
      if (e.type == SDL_FINGERDOWN) {
        if (it == touches.end())
          touches.push_back({id, TouchPhase::Began, p});
      } else if (it != touches.end()) {
        it->position = p;
        if (e.type == SDL_FINGERUP)
          it->phase = TouchPhase::Ended;
        else if (it->phase != TouchPhase::Began)
          it->phase = TouchPhase::Moved;
      }
      break;
    }
    default:
      break;
    }
  }
  input.SetTouches(std::move(touches));
  return running;
}

SDL_Texture* SdlBackend::Impl::TextureFor(const SpritePtr& sprite) {
  const TexturePtr& tex = sprite->texture;
  if (!tex || tex->width == 0 || tex->height == 0)
    return nullptr;
  if (auto it = textures.find(tex->id); it != textures.end())
    return it->second.texture;
  // RGBA32 is R, G, B, A in memory order on every machine, as our textures are.
  SDL_Texture* t =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, tex->width, tex->height);
  if (t) {
    SDL_UpdateTexture(t, nullptr, tex->pixels.data(), tex->width * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  }
  textures[tex->id] = {t, tex};
  return t;
}

void SdlBackend::Impl::GarbageCollect() {
  for (auto it = textures.begin(); it != textures.end();) {
    if (it->second.source.expired()) {
      SDL_DestroyTexture(it->second.texture);
      it = textures.erase(it);
    } else {
      ++it;
    }
  }
}

void SdlBackend::Impl::DrawSprite(const DrawCommand& d, int screenH) {
  const SDL_Color c = ToSdl(d.color);
  if (c.a == 0)
    return;
  const SDL_FRect dst{d.center.x - 0.5f * d.size.x, screenH - d.center.y - 0.5f * d.size.y, d.size.x,
                      d.size.y};
  if (!d.sprite) {
    SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
    SDL_RenderFillRectF(renderer, &dst);
    return;
  }
  SDL_Texture* t = TextureFor(d.sprite);
  if (!t)
    return;
  SDL_SetTextureColorMod(t, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(t, c.a);
  const SDL_Rect src{d.uv.x, d.uv.y, d.uv.w, d.uv.h};
  if (src.w <= 0 || src.h <= 0)
    return;
  const int flip = (d.flipX ? SDL_FLIP_HORIZONTAL : 0) | (d.flipY ? SDL_FLIP_VERTICAL : 0);
  if (d.rotation == 0.0f && flip == 0)
    SDL_RenderCopyF(renderer, t, &src, &dst);
  else
    SDL_RenderCopyExF(renderer, t, &src, &dst, -d.rotation, nullptr, static_cast<SDL_RendererFlip>(flip));
}

void SdlBackend::Impl::DrawLine(const DrawCommand& d, int screenH) {
  const size_t n = d.points.size();
  if (n < 2)
    return;
  vertices.clear();
  indices.clear();
  for (size_t i = 0; i < n; ++i) {
    // The strip's edge at each point is offset along the mean of the neighbouring
    // segments' normals, so joints neither gap nor overlap much.
    const Vec2 prev = d.points[i > 0 ? i - 1 : i];
    const Vec2 next = d.points[i + 1 < n ? i + 1 : i];
    Vec2 dir = next - prev;
    const float len = dir.Length();
    dir = len > 1e-5f ? dir * (1.0f / len) : Vec2{1.0f, 0.0f};
    const Vec2 normal{-dir.y, dir.x};
    const float half = 0.5f * d.widths[i];
    const SDL_Color c = ToSdl(d.colors[i]);
    const Vec2 a = d.points[i] + normal * half;
    const Vec2 b = d.points[i] - normal * half;
    vertices.push_back({{a.x, screenH - a.y}, c, {0, 0}});
    vertices.push_back({{b.x, screenH - b.y}, c, {0, 0}});
    if (i + 1 < n) {
      const int k = static_cast<int>(2 * i);
      indices.insert(indices.end(), {k, k + 1, k + 2, k + 1, k + 3, k + 2});
    }
  }
  SDL_RenderGeometry(renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                     static_cast<int>(indices.size()));
}

void SdlBackend::Impl::DrawText(const DrawCommand& d, int screenH) {
  if (!ttf)
    return;
  const SdlTextCache::Line line = text->Get(d.text, static_cast<int>(std::lround(d.fontPixels)), d.bold);
  if (!line.texture)
    return;
  const int a = static_cast<int>(d.alignment);
  const int column = a % 3; // left, centre, right
  const int row = a / 3;    // upper, middle, lower
  const ScreenRect& r = d.rect;
  float x = column == 0 ? r.x : column == 1 ? r.x + 0.5f * (r.w - line.w) : r.x + r.w - line.w;
  // Screen y grows upwards; the line's top edge in SDL coordinates.
  float top = row == 0 ? r.y + r.h : row == 1 ? r.y + 0.5f * (r.h + line.h) : r.y + line.h;
  SDL_FRect dst{x, screenH - top, static_cast<float>(line.w), static_cast<float>(line.h)};
  const SDL_Color c = ToSdl(d.color);
  if (d.shadow) {
    const float off = std::max(1.0f, d.fontPixels * 0.06f);
    SDL_FRect s = dst;
    s.x += off;
    s.y += off;
    SDL_SetTextureColorMod(line.texture, 0, 0, 0);
    SDL_SetTextureAlphaMod(line.texture, static_cast<Uint8>(c.a * 0.45f));
    SDL_RenderCopyF(renderer, line.texture, nullptr, &s);
  }
  SDL_SetTextureColorMod(line.texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(line.texture, c.a);
  SDL_RenderCopyF(renderer, line.texture, nullptr, &dst);
}

void SdlBackend::Draw(const RenderList& list) {
  Impl& m = *impl_;
  const SDL_Color clear = ToSdl(list.clearColor);
  SDL_SetRenderDrawColor(m.renderer, clear.r, clear.g, clear.b, 255);
  SDL_RenderClear(m.renderer);
  const int h = m.Height();
  for (const DrawCommand& d : list.commands) {
    switch (d.kind) {
    case DrawKind::Sprite:
      m.DrawSprite(d, h);
      break;
    case DrawKind::Line:
      m.DrawLine(d, h);
      break;
    case DrawKind::Text:
      m.DrawText(d, h);
      break;
    }
  }
  SDL_RenderPresent(m.renderer);
  m.text->EndFrame();
  if (++m.frame % 120 == 0)
    m.GarbageCollect();
}

bool SdlBackend::SaveScreenshot(const std::string& path, std::string* error) {
  Impl& m = *impl_;
  const int w = m.Width();
  const int h = m.Height();
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  bool ok = shot && SDL_RenderReadPixels(m.renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels,
                                         shot->pitch) == 0;
  ok = ok && IMG_SavePNG(shot, path.c_str()) == 0;
  if (!ok && error)
    *error = std::string("cannot save ") + path + ": " + SDL_GetError();
  if (shot)
    SDL_FreeSurface(shot);
  return ok;
}

} // namespace engine
