// The window (or offscreen canvas), its renderer and what the frame loop asks of them.
// SdlBackend's other parts have files of their own: reading events (sdl_events.cpp),
// pushing scripted ones (sdl_pushed_events.cpp), drawing a list (sdl_draw.cpp) and
// screenshots (sdl_screenshot.cpp).

#include "engine/backend/sdl/sdl_backend.hpp"

#include "engine/backend/sdl/sdl_backend_impl.hpp"
#include "engine/core/data_folder.hpp"
#include "engine/runtime.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <future>

namespace engine {

SdlBackend::Impl::~Impl() {
  textures.reset();
  resampled.reset();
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

SDL_Point SdlBackend::Impl::OutputSize() const {
  SDL_Point size{options.width, options.height};
  if (renderer)
    SDL_GetRendererOutputSize(renderer, &size.x, &size.y);
  return size;
}

Vec2 SdlBackend::Impl::PixelsPerPoint() const {
  Vec2 s{1.0f, 1.0f};
  int ww = 0, wh = 0;
  if (window)
    SDL_GetWindowSize(window, &ww, &wh);
  if (ww > 0 && wh > 0) {
    const SDL_Point pixels = OutputSize();
    s = {static_cast<float>(pixels.x) / ww, static_cast<float>(pixels.y) / wh};
  }
  return s;
}

void SdlBackend::Impl::DropTextures() {
  textures->Clear();
  resampled->Clear();
  text->Clear();
}

SdlBackend::SdlBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defaulted here because Impl must be a complete type where it is deleted.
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
  impl->textures = std::make_unique<SdlTextureCache>(impl->renderer);
  impl->resampled = std::make_unique<SdlResampledPictures>(impl->renderer, options.resampleCacheBytes);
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
long SdlBackend::DrawnFrames() const { return impl_->drawn; }
long SdlBackend::PartlyDrawnFrames() const { return impl_->partlyDrawn; }
size_t SdlBackend::ResampleCacheBytes() const { return impl_->resampled->Bytes(); }
AudioDevice* SdlBackend::Audio() { return impl_->audio.get(); }

int SdlBackend::RefreshRate() const {
  const Impl& m = *impl_;
  SDL_DisplayMode mode{};
  const int display = m.window ? SDL_GetWindowDisplayIndex(m.window) : -1;
  if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0)
    return 0;
  return mode.refresh_rate;
}

std::filesystem::path SdlBackend::PrefPath() {
  char* path = SDL_GetPrefPath("chipfall", "chipfall");
  if (!path)
    return {};
  std::filesystem::path folder(path);
  SDL_free(path);
  return folder;
}

std::string SdlBackend::PreferredLanguage() {
  SDL_Locale* locales = SDL_GetPreferredLocales();
  if (!locales)
    return {};
  std::string language = locales[0].language ? locales[0].language : "";
  SDL_free(locales);
  return language;
}

} // namespace engine
