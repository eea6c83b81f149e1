#include "engine/backend/sdl/sdl_backend.hpp"

#include "engine/backend/sdl/sdl_audio.hpp"
#include "engine/backend/sdl/sdl_text.hpp"
#include "engine/core/data_folder.hpp"
#include "engine/render/byte_lru.hpp"
#include "engine/render/texture_resample.hpp"
#include "engine/runtime.hpp"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <SDL_image.h>
#else
#include <png.h>
#endif
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <future>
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
    bool opaque = false;
  };
  std::unordered_map<uint64_t, CachedTexture> textures;

  // The software renderer scales with per-pixel filtering and blending on every copy,
  // which at phone resolution costs more than the frame has. So pictures that hold
  // their size are resampled once to the pixel size they are drawn at (and turned by
  // quarter turns), and then copied 1:1; a picture whose size changes from frame to
  // frame (a zoom, a scale clip) is scaled by SDL until it holds still. Keyed by source
  // texture, rectangle, size and orientation, in a cache bounded in bytes that drops
  // the least recently drawn first.
  struct ScaledKey {
    uint64_t texture;
    int x, y, w, h; // source rectangle
    int width, height;
    int orientation; // flipX | flipY << 1 | quarter turns << 2
    bool operator==(const ScaledKey&) const = default;
  };
  struct ScaledKeyHash {
    size_t operator()(const ScaledKey& k) const {
      uint64_t h = k.texture * 0x9E3779B97F4A7C15ull;
      for (int v : {k.x, k.y, k.w, k.h, k.width, k.height, k.orientation})
        h = (h ^ static_cast<uint32_t>(v)) * 0x100000001B3ull;
      return static_cast<size_t>(h ^ (h >> 29));
    }
  };
  struct Scaled {
    SDL_Texture* texture = nullptr;
    std::weak_ptr<const Texture> source;
    bool opaque = false;
    long drawnAt = 0; // the frame that last drew it
  };
  ByteLru<ScaledKey, Scaled, ScaledKeyHash> scaled{0, [](Scaled& s) {
                                                     if (s.texture)
                                                       SDL_DestroyTexture(s.texture);
                                                   }};
  bool prescale = false; // on for software renderers
  // When this frame's resampling must stop, so that new sizes never cost a frame its
  // time; what is left is scaled by SDL this frame and resampled in a later one.
  std::chrono::steady_clock::time_point resampleUntil;
  // The size each drawing component last drew each of its pictures at, and in which
  // frame: a picture is resampled only once it is drawn at the size of its previous frame.
  struct SizeSeen {
    int w = 0, h = 0;
    long frame = -1;
  };
  struct SizeKey {
    HandleId source;
    uint64_t texture;
    bool operator==(const SizeKey&) const = default;
  };
  struct SizeKeyHash {
    size_t operator()(const SizeKey& k) const {
      const uint64_t h =
          ((static_cast<uint64_t>(k.source.slot) << 32) | k.source.generation) * 0x9E3779B97F4A7C15ull;
      return static_cast<size_t>(h ^ (k.texture * 0x100000001B3ull));
    }
  };
  std::unordered_map<SizeKey, SizeSeen, SizeKeyHash> sizes;
  // The last frame drawn, to skip one that would look the same.
  RenderList last;
  bool redraw = true; // the window needs a fresh picture whatever the list says
  // Where this frame let SDL scale a picture that is resampled later: the next frame
  // draws there again even if its list does not change.
  SDL_Rect pending{};
  bool resampleLater = false; // set by ScaledFor for the picture it was just asked for
  long drawn = 0;
  long partlyDrawn = 0;
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
  bool ttf = false;
  long frame = 0;
  // The last pushed mouse event, for the motion's relative step and button state, and
  // the last pushed finger's point.
  int pushedX = 0, pushedY = 0;
  bool pushedHeld = false;
  float pushedFingerX = 0.0f, pushedFingerY = 0.0f;

  ~Impl() {
    for (auto& [id, t] : textures)
      SDL_DestroyTexture(t.texture);
    scaled.Clear();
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

  // Drawable pixels per window point; 1 offscreen.
  Vec2 PixelsPerPoint() const {
    Vec2 s{1.0f, 1.0f};
    int ww = 0, wh = 0;
    if (window)
      SDL_GetWindowSize(window, &ww, &wh);
    if (ww > 0 && wh > 0)
      s = {static_cast<float>(Width()) / ww, static_cast<float>(Height()) / wh};
    return s;
  }

  CachedTexture* TextureFor(const SpritePtr& sprite);
  // The picture resampled to exactly w × h screen pixels (after the turn); null when it
  // is not made this frame (then the caller lets SDL scale): a size that is new to the
  // drawing component (steady false), or no resampling time left in the frame.
  Scaled* ScaledFor(const SpritePtr& sprite, IntRect src, int w, int h, Orientation turn, bool steady);
  // Notes the size the component draws at now; true when it drew this size last time.
  bool Steady(HandleId source, uint64_t texture, int w, int h);
  bool CoversScreenOpaquely(const DrawCommand& d, int screenW, int screenH);
  // The part of the screen (SDL's pixels, y down) a command may touch, with pixels to
  // spare for filtering and rounding; empty when it draws nothing.
  SDL_Rect Bounds(const DrawCommand& d, int screenH);
  // Where the list draws differently from the last one drawn, and where a picture waits
  // to be resampled; false when that is the whole screen.
  bool Damage(const RenderList& list, int screenW, int screenH, SDL_Rect& damage);
  void DrawSprite(const DrawCommand& d, int screenW, int screenH);
  void DrawLine(const DrawCommand& d, int screenH);
  void DrawText(const DrawCommand& d, int screenH);
  void GarbageCollect();
  void DropTextures();
};

namespace {

Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255.0f)); }
SDL_Color ToSdl(Color c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }

// Time a frame may spend resampling new sizes (the first one is always made).
constexpr auto kResampleTimePerFrame = std::chrono::milliseconds(4);
// Frames a drawing component's last size is remembered after it stops drawing.
constexpr long kSizeKeepFrames = 120;
// A resampled picture no frame drew for longer than this is off the screen: it goes
// when a new one is made, so the menu's backdrop does not stay beside the board's.
constexpr long kUndrawnKeepFrames = 3;

// A rotation within this of a quarter turn is drawn as that quarter turn.
constexpr float kQuarterTurnSlack = 0.01f;

// Quarter turns for a rotation in degrees, or -1 when it is not a multiple of 90.
int QuarterTurns(float degrees) {
  const float q = degrees / 90.0f;
  const float r = std::round(q);
  if (std::fabs(q - r) * 90.0f > kQuarterTurnSlack)
    return -1;
  return ((static_cast<int>(r) % 4) + 4) % 4;
}

// The touch device of scripted fingers: any id but SDL_MOUSE_TOUCHID.
constexpr SDL_TouchID kScriptedTouchId = 1;

// 1: queued; 0: filtered out; negative: an error.
bool Push(SDL_Event& e, const char* what, std::string* error) {
  if (SDL_PushEvent(&e) == 1)
    return true;
  if (error)
    *error = std::string("cannot queue a ") + what + " event: " + SDL_GetError();
  return false;
}

SDL_Texture* MakeArgbTexture(SDL_Renderer* renderer, int w, int h, const uint32_t* pixels, bool opaque) {
  SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
  if (!t)
    return nullptr;
  SDL_UpdateTexture(t, nullptr, pixels, w * 4);
  SDL_SetTextureBlendMode(t, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  return t;
}

// Cuts an unturned quad (dst, in SDL's y-down pixels) and its source rectangle to the
// part on a screen of that size, in whole source pixels with one more at each cut edge
// for the filter, so that a picture far larger than the screen (the backdrop under a
// close camera) is scaled and kept only as large as what shows. False when none of it
// shows.
bool CropToScreen(IntRect& uv, SDL_FRect& dst, bool flipX, bool flipY, int screenW, int screenH) {
  auto axis = [](int& from, int& length, float& at, float& extent, bool flip, int screen) {
    const float lo = std::max(at, 0.0f);
    const float hi = std::min(at + extent, static_cast<float>(screen));
    if (hi <= lo)
      return false;
    if (lo == at && hi == at + extent)
      return true;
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
  return axis(uv.x, uv.w, dst.x, dst.w, flipX, screenW) && axis(uv.y, uv.h, dst.y, dst.h, flipY, screenH);
}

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
  // A finger also moves SDL's mouse (marked SDL_TOUCH_MOUSEID, which PollEvents drops);
  // the mouse makes no touches.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // Asking the system for its fonts takes a while; it goes on while the window opens.
  // A browser build has no threads: there std::async's thread cannot start, and its
  // future would wait for it for ever, so the fonts are looked up when they are needed.
#ifdef __EMSCRIPTEN__
  constexpr std::launch kFontLookup = std::launch::deferred;
#else
  constexpr std::launch kFontLookup = std::launch::async;
#endif
  std::future<FontFiles> fontsFound = std::async(kFontLookup, [] {
    FontFiles found = FindFontFiles(GameDataFolder());
    // SDL frees what it keeps per thread (the last error, set by a font file that is not
    // there) only on threads it started itself.
    if (kFontLookup == std::launch::async)
      SDL_TLSCleanup();
    return found;
  });
  auto impl = std::make_unique<Impl>();
  impl->options = options;
  impl->scaled.SetCapacity(options.resampleCacheBytes);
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
  SDL_RendererInfo info{};
  impl->prescale =
      SDL_GetRendererInfo(impl->renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  impl->ttf = TTF_Init() == 0;
  if (!impl->ttf)
    TheLog().Warning(std::string("text is off: ") + TTF_GetError());
  FontFiles fonts = fontsFound.get();
  if (!fonts.problem.empty())
    TheLog().Error(fonts.problem);
  impl->text = std::make_unique<SdlTextCache>(impl->renderer, std::move(fonts));
  if (options.audio)
    impl->audio = SdlAudio::Open();
  return std::unique_ptr<SdlBackend>(new SdlBackend(std::move(impl)));
}

int SdlBackend::PixelWidth() const { return impl_->Width(); }
int SdlBackend::PixelHeight() const { return impl_->Height(); }
bool SdlBackend::Offscreen() const { return impl_->options.offscreen; }

std::filesystem::path SdlBackend::PrefPath() {
  char* path = SDL_GetPrefPath("chipfall", "chipfall");
  if (!path)
    return {};
  std::filesystem::path folder(path);
  SDL_free(path);
  return folder;
}
AudioDevice* SdlBackend::Audio() { return impl_->audio.get(); }

bool SdlBackend::PollEvents(Input& input) {
  Impl& m = *impl_;
  const int w = m.Width();
  const int h = m.Height();
  input.SetScreenSize(w, h);
  // Window coordinates to drawable pixels (they differ on high-DPI screens).
  const Vec2 scale = m.PixelsPerPoint();
  const float sx = scale.x, sy = scale.y;
  auto toScreen = [&](int x, int y) { return Vec2{x * sx, h - y * sy}; };

  bool running = true;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
      running = false;
      break;
    // A phone's app lifecycle: quiet and unseen in the background. Progress needs no
    // saving here: the store writes every change as it happens.
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
    case SDL_APP_WILLENTERFOREGROUND:
    case SDL_APP_DIDENTERFOREGROUND: {
      const bool background = e.type == SDL_APP_WILLENTERBACKGROUND || e.type == SDL_APP_DIDENTERBACKGROUND;
      input.SetInBackground(background);
      if (m.audio)
        m.audio->Pause(background);
      break;
    }
    // The renderer lost its textures (Android's GL context, a Direct3D device reset):
    // they are made again from the pictures on next use.
    case SDL_RENDER_DEVICE_RESET:
    case SDL_RENDER_TARGETS_RESET:
      m.DropTextures();
      m.redraw = true;
      break;
    case SDL_KEYDOWN:
      if (e.key.repeat)
        break;
      if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)
        input.KeyDown(GameKey::Back);
      else if (e.key.keysym.sym == SDLK_SPACE || e.key.keysym.sym == SDLK_p)
        input.KeyDown(GameKey::Pause);
      else if (e.key.keysym.sym == SDLK_F12 || e.key.keysym.sym == SDLK_BACKQUOTE)
        input.KeyDown(GameKey::DebugOverlay);
      break;
    case SDL_WINDOWEVENT:
      // Shown, exposed, resized, restored...: the window's old picture may be gone.
      m.redraw = true;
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
      // Touches SDL makes from the mouse would press twice; the mouse is read as a mouse.
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID)
        break;
      const int id = static_cast<int>(e.tfinger.fingerId);
      const Vec2 p{e.tfinger.x * w, (1.0f - e.tfinger.y) * h};
      if (e.type == SDL_FINGERDOWN)
        input.TouchDown(id, p);
      else if (e.type == SDL_FINGERMOTION)
        input.TouchMove(id, p);
      else
        input.TouchUp(id, p);
      break;
    }
    default:
      break;
    }
  }
  if (m.audio)
    m.audio->Pump();
  return running;
}

bool SdlBackend::PushMouse(PointerEvent kind, Vec2 screen, std::string* error) {
  Impl& m = *impl_;
  const Vec2 scale = m.PixelsPerPoint();
  const int x = static_cast<int>(std::lround(screen.x / scale.x));
  const int y = static_cast<int>(std::lround((m.Height() - screen.y) / scale.y));
  SDL_Event e{};
  const Uint32 windowId = m.window ? SDL_GetWindowID(m.window) : 0;
  if (kind == PointerEvent::Move) {
    e.type = SDL_MOUSEMOTION;
    e.motion.timestamp = SDL_GetTicks();
    e.motion.windowID = windowId;
    e.motion.which = 0;
    e.motion.state = m.pushedHeld ? SDL_BUTTON_LMASK : 0;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.xrel = x - m.pushedX;
    e.motion.yrel = y - m.pushedY;
  } else {
    const bool press = kind == PointerEvent::Press;
    e.type = press ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.timestamp = SDL_GetTicks();
    e.button.windowID = windowId;
    e.button.which = 0;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = press ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
    m.pushedHeld = press;
  }
  m.pushedX = x;
  m.pushedY = y;
  return Push(e, "mouse", error);
}

bool SdlBackend::PushFinger(PointerEvent kind, Vec2 screen, std::string* error) {
  Impl& m = *impl_;
  SDL_Event e{};
  e.type = kind == PointerEvent::Press  ? SDL_FINGERDOWN
           : kind == PointerEvent::Move ? SDL_FINGERMOTION
                                        : SDL_FINGERUP;
  e.tfinger.timestamp = SDL_GetTicks();
  e.tfinger.touchId = kScriptedTouchId;
  e.tfinger.fingerId = 0;
  e.tfinger.x = screen.x / static_cast<float>(m.Width());
  e.tfinger.y = 1.0f - screen.y / static_cast<float>(m.Height());
  e.tfinger.dx = e.tfinger.x - m.pushedFingerX;
  e.tfinger.dy = e.tfinger.y - m.pushedFingerY;
  e.tfinger.pressure = kind == PointerEvent::Release ? 0.0f : 1.0f;
  e.tfinger.windowID = m.window ? SDL_GetWindowID(m.window) : 0;
  m.pushedFingerX = e.tfinger.x;
  m.pushedFingerY = e.tfinger.y;
  return Push(e, "touch", error);
}

SdlBackend::Impl::CachedTexture* SdlBackend::Impl::TextureFor(const SpritePtr& sprite) {
  const TexturePtr& tex = sprite->texture;
  if (!tex || tex->width == 0 || tex->height == 0)
    return nullptr;
  if (auto it = textures.find(tex->id); it != textures.end())
    return it->second.texture ? &it->second : nullptr;
  // Uploaded as ARGB8888, the canvas's own format, so software copies need no conversion.
  std::vector<uint32_t> argb(static_cast<size_t>(tex->width) * tex->height);
  const uint8_t* pixels = tex->Pixels().data();
  for (size_t i = 0; i < argb.size(); ++i) {
    const uint8_t* p = pixels + i * 4;
    argb[i] = static_cast<uint32_t>(p[3]) << 24 | static_cast<uint32_t>(p[0]) << 16 |
              static_cast<uint32_t>(p[1]) << 8 | p[2];
  }
  const bool opaque = IsOpaque(*tex);
  CachedTexture& entry = textures[tex->id];
  entry = {MakeArgbTexture(renderer, tex->width, tex->height, argb.data(), false), tex, opaque};
  if (entry.texture)
    SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
  return entry.texture ? &entry : nullptr;
}

SdlBackend::Impl::Scaled* SdlBackend::Impl::ScaledFor(const SpritePtr& sprite, IntRect src, int w, int h,
                                                      Orientation turn, bool steady) {
  const TexturePtr& tex = sprite->texture;
  if (!tex || tex->width == 0 || tex->height == 0 || w <= 0 || h <= 0)
    return nullptr;
  const ScaledKey key{
      tex->id, src.x, src.y, src.w,
      src.h,   w,     h,     (turn.flipX ? 1 : 0) | (turn.flipY ? 2 : 0) | turn.quarterTurns << 2};
  if (Scaled* found = scaled.Find(key)) {
    found->drawnAt = frame;
    return found->texture ? found : nullptr;
  }
  const size_t bytes = static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
  if (bytes > scaled.Capacity())
    return nullptr;
  // What is scaled by SDL now is resampled in a later frame, so that one is drawn even
  // if the list does not change.
  if (!steady) {
    resampleLater = true;
    return nullptr;
  }
  const auto now = std::chrono::steady_clock::now();
  if (now > resampleUntil) {
    resampleLater = true;
    return nullptr;
  }
  // The first picture of a frame starts its clock, so one is always made.
  if (resampleUntil == std::chrono::steady_clock::time_point::max())
    resampleUntil = now + kResampleTimePerFrame;
  // Room first, so that the old pictures' memory can hold the new one.
  scaled.EraseIf(
      [this](const ScaledKey&, const Scaled& s) { return frame - s.drawnAt > kUndrawnKeepFrames; });
  // The size asked for is on screen, after the turn; resample before turning, straight
  // into the texture's own pixels (a software renderer's texture is plain memory).
  const bool sideways = turn.quarterTurns % 2 == 1;
  Scaled entry;
  entry.source = tex;
  entry.drawnAt = frame;
  entry.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
  void* pixels = nullptr;
  int pitch = 0;
  bool made = false;
  if (entry.texture && SDL_LockTexture(entry.texture, nullptr, &pixels, &pitch) == 0) {
    made = ResampleInto(*tex, src, sideways ? h : w, sideways ? w : h, turn, static_cast<uint32_t*>(pixels),
                        static_cast<size_t>(pitch) / 4, &entry.opaque);
    SDL_UnlockTexture(entry.texture);
  }
  if (!made && entry.texture) {
    SDL_DestroyTexture(entry.texture);
    entry.texture = nullptr;
  }
  if (entry.texture)
    SDL_SetTextureBlendMode(entry.texture, entry.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  Scaled* kept = scaled.Put(key, entry, bytes);
  return kept && kept->texture ? kept : nullptr;
}

bool SdlBackend::Impl::Steady(HandleId source, uint64_t texture, int w, int h) {
  SizeSeen& seen = sizes[{source, texture}];
  const bool steady = seen.w == w && seen.h == h && seen.frame >= 0;
  seen = {w, h, frame};
  return steady;
}

void SdlBackend::Impl::DropTextures() {
  for (auto& [id, t] : textures)
    if (t.texture)
      SDL_DestroyTexture(t.texture);
  textures.clear();
  scaled.Clear(); // destroys its textures
  text->Clear();
}

void SdlBackend::Impl::GarbageCollect() {
  scaled.EraseIf([](const ScaledKey&, const Scaled& s) { return s.source.expired(); });
  std::erase_if(sizes, [this](const auto& entry) { return frame - entry.second.frame > kSizeKeepFrames; });
  for (auto it = textures.begin(); it != textures.end();) {
    if (it->second.source.expired()) {
      SDL_DestroyTexture(it->second.texture);
      it = textures.erase(it);
    } else {
      ++it;
    }
  }
}

void SdlBackend::Impl::DrawSprite(const DrawCommand& d, int screenW, int screenH) {
  const SDL_Color c = ToSdl(d.color);
  if (c.a == 0)
    return;
  SDL_FRect dst{d.center.x - 0.5f * d.size.x, screenH - d.center.y - 0.5f * d.size.y, d.size.x, d.size.y};
  if (!d.sprite) {
    SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
    SDL_RenderFillRectF(renderer, &dst);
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
    if (dst.w != whole.w || dst.h != whole.h) {
      center = {dst.x + 0.5f * dst.w, screenH - (dst.y + 0.5f * dst.h)};
      size = {dst.w, dst.h};
    }
  }
  if (prescale && turns >= 0) {
    const bool sideways = turns % 2 == 1;
    const int w = static_cast<int>(std::lround(sideways ? size.y : size.x));
    const int h = static_cast<int>(std::lround(sideways ? size.x : size.y));
    if (w <= 0 || h <= 0)
      return;
    const bool steady = Steady(d.source, d.sprite->texture ? d.sprite->texture->id : 0, w, h);
    resampleLater = false;
    Scaled* s = ScaledFor(d.sprite, uv, w, h, {d.flipX, d.flipY, turns}, steady);
    if (resampleLater) {
      const SDL_Rect here = Bounds(d, screenH);
      SDL_UnionRect(&pending, &here, &pending);
    }
    if (s) {
      SDL_SetTextureColorMod(s->texture, c.r, c.g, c.b);
      SDL_SetTextureAlphaMod(s->texture, c.a);
      // An opaque picture faded by its colour needs blending again.
      SDL_SetTextureBlendMode(s->texture, s->opaque && c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
      const SDL_Rect at{static_cast<int>(std::lround(center.x - 0.5f * w)),
                        static_cast<int>(std::lround(screenH - center.y - 0.5f * h)), w, h};
      SDL_RenderCopy(renderer, s->texture, nullptr, &at);
      return;
    }
  }
  CachedTexture* cached = TextureFor(d.sprite);
  if (!cached)
    return;
  SDL_Texture* t = cached->texture;
  SDL_SetTextureColorMod(t, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(t, c.a);
  const SDL_Rect src{uv.x, uv.y, uv.w, uv.h};
  const int flip = (d.flipX ? SDL_FLIP_HORIZONTAL : 0) | (d.flipY ? SDL_FLIP_VERTICAL : 0);
  if (d.rotation == 0.0f && flip == 0)
    SDL_RenderCopyF(renderer, t, &src, &dst);
  else
    SDL_RenderCopyExF(renderer, t, &src, &dst, -d.rotation, nullptr, static_cast<SDL_RendererFlip>(flip));
}

bool SdlBackend::Impl::CoversScreenOpaquely(const DrawCommand& d, int screenW, int screenH) {
  if (d.kind != DrawKind::Sprite || !d.sprite || d.color.a < 1.0f || QuarterTurns(d.rotation) < 0)
    return false;
  const CachedTexture* cached = TextureFor(d.sprite);
  if (!cached || !cached->opaque)
    return false;
  const bool sideways = QuarterTurns(d.rotation) % 2 == 1;
  const float w = sideways ? d.size.y : d.size.x;
  const float h = sideways ? d.size.x : d.size.y;
  // A pixel of slack for rounding at the edges.
  return d.center.x - 0.5f * w <= -1.0f && d.center.x + 0.5f * w >= screenW + 1.0f &&
         d.center.y - 0.5f * h <= -1.0f && d.center.y + 0.5f * h >= screenH + 1.0f;
}

SDL_Rect SdlBackend::Impl::Bounds(const DrawCommand& d, int screenH) {
  float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f; // SDL's pixels, y down
  switch (d.kind) {
  case DrawKind::Sprite: {
    float hx = 0.5f * std::fabs(d.size.x), hy = 0.5f * std::fabs(d.size.y);
    const int turns = QuarterTurns(d.rotation);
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
    // Laid out as DrawText lays it out, which may run past its rectangle.
    if (!ttf)
      return {};
    const SdlTextCache::Line line = text->Get(d.text, static_cast<int>(std::lround(d.fontPixels)), d.bold);
    if (!line.texture)
      return {};
    const int a = static_cast<int>(d.alignment);
    const int column = a % 3;
    const int row = a / 3;
    const ScreenRect& r = d.rect;
    x0 = column == 0 ? r.x : column == 1 ? r.x + 0.5f * (r.w - line.w) : r.x + r.w - line.w;
    const float top = row == 0 ? r.y + r.h : row == 1 ? r.y + 0.5f * (r.h + line.h) : r.y + line.h;
    y0 = screenH - top;
    const float shadow = d.shadow ? std::max(1.0f, d.fontPixels * 0.06f) : 0.0f;
    x1 = x0 + static_cast<float>(line.w) + shadow;
    y1 = y0 + static_cast<float>(line.h) + shadow;
    break;
  }
  }
  constexpr float kSpare = 2.0f;
  const int left = static_cast<int>(std::floor(x0 - kSpare));
  const int top = static_cast<int>(std::floor(y0 - kSpare));
  return {left, top, static_cast<int>(std::ceil(x1 + kSpare)) - left,
          static_cast<int>(std::ceil(y1 + kSpare)) - top};
}

bool SdlBackend::Impl::Damage(const RenderList& list, int screenW, int screenH, SDL_Rect& damage) {
  damage = pending;
  const bool partly = ForEachChange(last, list, [&](const DrawCommand& d) {
    const SDL_Rect r = Bounds(d, screenH);
    SDL_UnionRect(&damage, &r, &damage);
  });
  if (!partly)
    return false;
  const SDL_Rect screen{0, 0, screenW, screenH};
  if (!SDL_IntersectRect(&damage, &screen, &damage))
    damage = {};
  // Most of the screen: one full redraw costs less than a clipped one.
  constexpr int kMostPercent = 60;
  return static_cast<long>(damage.w) * damage.h * 100 < static_cast<long>(screenW) * screenH * kMostPercent;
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

bool SdlBackend::Draw(const RenderList& list) {
  Impl& m = *impl_;
  if (!m.redraw && SDL_RectEmpty(&m.pending) && SameDrawing(list, m.last))
    return false;
  const int w = m.Width();
  const int h = m.Height();
  // The software renderer's picture stays between frames, so only where the list
  // changed is drawn again: an idle hint flashing three chips redraws three cells.
  SDL_Rect damage{};
  const bool partly = m.prescale && !m.redraw && m.Damage(list, w, h, damage);
  m.redraw = false;
  m.pending = {};
  if (partly && SDL_RectEmpty(&damage)) {
    m.last = list; // what changed is off the screen
    return false;
  }
  m.resampleUntil = std::chrono::steady_clock::time_point::max();
  if (partly)
    SDL_RenderSetClipRect(m.renderer, &damage);
  // Clearing is a full-screen fill; skip it when the backdrop paints every pixel anyway.
  if (!m.prescale || list.commands.empty() || !m.CoversScreenOpaquely(list.commands.front(), w, h)) {
    const SDL_Color clear = ToSdl(list.clearColor);
    SDL_SetRenderDrawColor(m.renderer, clear.r, clear.g, clear.b, 255);
    if (partly) {
      // SDL_RenderClear would ignore the clip.
      SDL_SetRenderDrawBlendMode(m.renderer, SDL_BLENDMODE_NONE);
      SDL_RenderFillRect(m.renderer, &damage);
      SDL_SetRenderDrawBlendMode(m.renderer, SDL_BLENDMODE_BLEND);
    } else {
      SDL_RenderClear(m.renderer);
    }
  }
  for (const DrawCommand& d : list.commands) {
    switch (d.kind) {
    case DrawKind::Sprite:
      m.DrawSprite(d, w, h);
      break;
    case DrawKind::Line:
      m.DrawLine(d, h);
      break;
    case DrawKind::Text:
      m.DrawText(d, h);
      break;
    }
  }
  if (partly)
    SDL_RenderSetClipRect(m.renderer, nullptr);
  SDL_RenderPresent(m.renderer);
  m.text->EndFrame();
  if (++m.frame % 120 == 0)
    m.GarbageCollect();
  m.last = list;
  ++m.drawn;
  if (partly)
    ++m.partlyDrawn;
  return true;
}

long SdlBackend::DrawnFrames() const { return impl_->drawn; }
long SdlBackend::PartlyDrawnFrames() const { return impl_->partlyDrawn; }
size_t SdlBackend::ResampleCacheBytes() const { return impl_->scaled.Bytes(); }

int SdlBackend::RefreshRate() const {
  const Impl& m = *impl_;
  SDL_DisplayMode mode{};
  const int display = m.window ? SDL_GetWindowDisplayIndex(m.window) : -1;
  if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0)
    return 0;
  return mode.refresh_rate;
}

bool SdlBackend::SaveScreenshot(const std::string& path, std::string* error) {
  Impl& m = *impl_;
  const int w = m.Width();
  const int h = m.Height();
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  bool ok = shot && SDL_RenderReadPixels(m.renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels,
                                         shot->pitch) == 0;
#ifdef __EMSCRIPTEN__
  ok = ok && IMG_SavePNG(shot, path.c_str()) == 0;
  const std::string why = SDL_GetError();
#else
  // ARGB8888 words are B, G, R, A bytes in a little-endian machine's memory.
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (ok) {
    image.width = static_cast<png_uint_32>(w);
    image.height = static_cast<png_uint_32>(h);
    image.format = SDL_BYTEORDER == SDL_LIL_ENDIAN ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
    ok = png_image_write_to_file(&image, path.c_str(), 0, shot->pixels, shot->pitch, nullptr) != 0;
  }
  const std::string why = image.message[0] ? image.message : SDL_GetError();
  png_image_free(&image);
#endif
  if (!ok && error)
    *error = std::string("cannot save ") + path + ": " + why;
  if (shot)
    SDL_FreeSurface(shot);
  return ok;
}

} // namespace engine
