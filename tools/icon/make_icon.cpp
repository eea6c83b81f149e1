// Writes the program's icon (content/art/app_icon.hpp) as a PNG file; the build runs it
// for the installed icon: make_icon FILE.png SIZE.
#include "content/art/app_icon.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
  const int size = argc == 3 ? std::atoi(argv[2]) : 0;
  if (size < 16 || size > 1024) {
    std::fputs("usage: make_icon FILE.png SIZE (16 to 1024)\n", stderr);
    return 2;
  }
  const engine::TexturePtr icon = chipfall::content::PaintAppIcon(size);
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(icon->pixels.data()), icon->width, icon->height,
                                         32, icon->width * 4, SDL_PIXELFORMAT_RGBA32);
  const bool saved = surface && IMG_SavePNG(surface, argv[1]) == 0;
  if (!saved)
    std::fprintf(stderr, "make_icon: cannot write %s: %s\n", argv[1], SDL_GetError());
  if (surface)
    SDL_FreeSurface(surface);
  return saved ? 0 : 1;
}
