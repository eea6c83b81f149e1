#pragma once

#include "engine/render/sprite.hpp"
#include "engine/render/texture.hpp"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// How a picture is turned when it is resampled: flips first (in the picture's own
// frame), then quarter turns counter-clockwise as seen on the screen.
struct Orientation {
  bool flipX = false;
  bool flipY = false;
  int quarterTurns = 0; // 0..3
};

// A resampled picture in 0xAARRGGBB words (straight alpha), row 0 at the top.
struct ResampledPicture {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> argb;
  bool opaque = false; // every pixel has full alpha
};

// Resamples the rectangle src of the texture to width × height pixels (before the
// turn; a quarter or three-quarter turn swaps the result's sides). Filtering is done on
// premultiplied colour so transparent edges do not bleed dark fringes: a tent filter as
// wide as the scale step when shrinking (every source pixel counts), bilinear when
// growing. Empty when the sizes or the rectangle are empty.
ResampledPicture Resample(const Texture& texture, IntRect src, int width, int height, Orientation turn = {});
// The same into memory the caller holds (the pixels of a texture, say): row r of the
// result starts at out + r * stride. *opaque, when given, says whether every pixel has
// full alpha. False, writing nothing, when the sizes or the rectangle are empty.
bool ResampleInto(const Texture& texture, IntRect src, int width, int height, Orientation turn, uint32_t* out,
                  size_t stride, bool* opaque = nullptr);

// True when every pixel of the texture has full alpha.
bool IsOpaque(const Texture& texture);

} // namespace engine
