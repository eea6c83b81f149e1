#include "engine/backend/sdl/sdl_backend.hpp"

#include "engine/backend/sdl/sdl_backend_impl.hpp"

#include <SDL.h>

namespace engine {

namespace {

#ifdef __ANDROID__
constexpr float kStandardDpi = 160.0f;
#else
constexpr float kStandardDpi = 96.0f;
#endif

} // namespace

float SdlBackend::PixelsPerDp() const {
  const Impl& m = *impl_;
#ifdef __EMSCRIPTEN__
  // A CSS pixel is the browser's dp; the drawable follows devicePixelRatio.
  if (m.options.dpi <= 0.0f)
    return m.PixelsPerPoint().x;
#endif
  float dpi = m.options.dpi;
  const int display = m.window ? SDL_GetWindowDisplayIndex(m.window) : -1;
  if (dpi <= 0.0f && display >= 0 && SDL_GetDisplayDPI(display, nullptr, &dpi, nullptr) != 0)
    dpi = 0.0f;
  // Unknown (offscreen, or the system does not say): one dp a window point.
  if (dpi <= 0.0f)
    return m.PixelsPerPoint().x;
  return dpi / kStandardDpi;
}

} // namespace engine
