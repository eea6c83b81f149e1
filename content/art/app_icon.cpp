#include "content/art/app_icon.hpp"

#include "content/art/art_library.hpp"
#include "content/art/painters.hpp"
#include "content/art/raster.hpp"

namespace chipfall::content {

engine::TexturePtr PaintAppIcon(int size) {
  using namespace art;
  Raster r(size, size);
  const Color top{0.2f, 0.16f, 0.42f, 1.0f};
  const Color bottom{0.07f, 0.05f, 0.18f, 1.0f};
  r.Fill(
      [](Vec2 p) {
        return RoundBox(p, {0, 0}, {0.94f, 0.94f}, 0.32f);
      },
      [&](Vec2 p) { return Mix(bottom, top, engine::Clamp01(0.5f + 0.5f * p.y)); });
  // Red, yellow and blue chips stepping up from the lower left, the middle one lifted
  // as if it were being swapped in.
  const struct {
    int colour;
    Vec2 centre;
  } chips[] = {{0, {-0.5f, -0.3f}}, {3, {0.0f, 0.22f}}, {2, {0.5f, -0.3f}}};
  for (const auto& chip : chips)
    PaintChipBody(r, chip.colour, ArtLibrary::ChipColor(chip.colour), chip.centre, 0.3f);
  return r.ToTexture("AppIcon");
}

} // namespace chipfall::content
