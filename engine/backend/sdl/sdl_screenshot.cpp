/*
 * Copies the renderer's pixels into a surface of Width() by Height() and writes that as a PNG,
 * through SDL_image on the web and libpng elsewhere, except on Android, where the call fails.
 */
#include "engine/backend/sdl/sdl_backend.hpp"

#include "engine/backend/sdl/sdl_backend_impl.hpp"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <SDL_image.h>
#elif !defined(__ANDROID__)
#include <png.h>
#endif

#include <string>

namespace engine {

bool SdlBackend::SaveScreenshot(const std::string& path, std::string* error) {
  Impl& m = *impl_;
  const int w = m.Width();
  const int h = m.Height();
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  // The chain stops at the first failure, so shot is only dereferenced once it exists.
  bool ok = shot && SDL_RenderReadPixels(m.renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels,
                                         shot->pitch) == 0;
#ifdef __EMSCRIPTEN__
  ok = ok && IMG_SavePNG(shot, path.c_str()) == 0;
  const std::string why = SDL_GetError();
#elif defined(__ANDROID__)
  // Offscreen pictures are a desktop tool, and Android has no libpng.
  ok = false;
  const std::string why = "screenshots are not taken on Android";
#else
  // ARGB8888 words are B, G, R, A bytes in a little-endian machine's memory.
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (ok) {
    image.width = static_cast<png_uint_32>(w);
    image.height = static_cast<png_uint_32>(h);
    image.format = SDL_BYTEORDER == SDL_LIL_ENDIAN ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
    // Unlike the SDL calls, libpng returns nonzero for success. Its row stride counts components,
    // which for 8-bit samples equals the pitch in bytes.
    ok = png_image_write_to_file(&image, path.c_str(), 0, shot->pixels, shot->pitch, nullptr) != 0;
  }
  // An empty message means libpng reported nothing, as when an SDL step failed before it.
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
