/*
 * Scales a rectangle of a texture in two one-dimensional passes, across and then down, and writes
 * packed 32-bit words. MakeTaps works out beforehand which source pixels feed each output column
 * and row; ResampleInto sums them in premultiplied floats, and Pack turns the sums back into
 * straight alpha. Flips are applied while source pixels are read and quarter turns while results
 * are written, so the filtering in between deals with neither. Resample only sizes the memory and
 * hands it to ResampleInto.
 */
#include "engine/render/texture_resample.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The taps of one output pixel along one axis: first source index and its weights.
struct Taps {
  int first = 0;
  // weights[k] belongs to source index first + k, so the run must have no gaps; the weights add up
  // to 1.
  std::vector<float> weights;
};

// Both sizes must be positive. Shrinking 4 to 2 gives step 2 and radius 2; output 0 has its centre
// at 0.5, so sources 0, 1 and 2 weigh 0.75, 0.75 and 0.25, then are divided by 1.75.
std::vector<Taps> MakeTaps(int srcSize, int outSize) {
  std::vector<Taps> out(static_cast<size_t>(outSize));
  const float step = static_cast<float>(srcSize) / static_cast<float>(outSize);
  const float radius = std::max(1.0f, step);
  for (int o = 0; o < outSize; ++o) {
    const float centre = (static_cast<float>(o) + 0.5f) * step - 0.5f;
    const int lo = std::max(0, static_cast<int>(std::floor(centre - radius)) + 1);
    const int hi = std::min(srcSize - 1, static_cast<int>(std::ceil(centre + radius)) - 1);
    Taps& t = out[static_cast<size_t>(o)];
    float sum = 0.0f;
    for (int i = lo; i <= hi; ++i) {
      const float w = 1.0f - std::fabs(static_cast<float>(i) - centre) / radius;
      if (w > 0.0f) {
        if (t.weights.empty())
          t.first = i;
        t.weights.push_back(w);
        sum += w;
      } else if (!t.weights.empty()) {
        // A zero weight after the first tap is kept so that later weights still line up with first
        // + k.
        t.weights.push_back(0.0f);
      }
    }
    if (t.weights.empty()) {
      // Past an edge: the nearest pixel.
      t.first = std::clamp(static_cast<int>(std::lround(centre)), 0, srcSize - 1);
      t.weights.push_back(1.0f);
      sum = 1.0f;
    }
    // Taps cut off at an edge leave a sum below the full one; without this division the border
    // pixels would come out darker and more transparent.
    for (float& w : t.weights)
      w /= sum;
  }
  return out;
}

// Takes premultiplied r, g, b, a. Zero alpha returns early, which also avoids dividing by it. With
// a = 0.5 and red 0.25 the scale is 510, so red and alpha both round to 128. The min calls stop
// rounding errors from spilling a channel into its neighbour.
uint32_t Pack(const float* p) {
  const float a = p[3];
  if (a <= 0.0f)
    return 0;
  if (a >= 1.0f) {
    auto byte = [](float v) { return static_cast<uint32_t>(std::min(v, 1.0f) * 255.0f + 0.5f); };
    return 0xFF000000u | byte(p[0]) << 16 | byte(p[1]) << 8 | byte(p[2]);
  }
  const float scale = 255.0f / a;
  auto byte = [&](float premultiplied) {
    return static_cast<uint32_t>(std::min(premultiplied * scale, 255.0f) + 0.5f);
  };
  return static_cast<uint32_t>(a * 255.0f + 0.5f) << 24 | byte(p[0]) << 16 | byte(p[1]) << 8 | byte(p[2]);
}

} // namespace

// Reads through Pixels(), so a deferred texture gets painted here. A texture with no pixels counts
// as not opaque.
bool IsOpaque(const Texture& texture) {
  const std::vector<uint8_t>& pixels = texture.Pixels();
  for (size_t i = 3; i < pixels.size(); i += 4)
    if (pixels[i] != 255)
      return false;
  return !pixels.empty();
}

bool ResampleInto(const Texture& texture, IntRect src, int width, int height, Orientation turn, uint32_t* out,
                  size_t stride, bool* opaque) {
  // Keep the rectangle inside the texture.
  const int x0 = std::clamp(src.x, 0, texture.width);
  const int y0 = std::clamp(src.y, 0, texture.height);
  const int x1 = std::clamp(src.x + src.w, 0, texture.width);
  const int y1 = std::clamp(src.y + src.h, 0, texture.height);
  // A rectangle partly outside is cut, not padded: x = -2 with w = 5 leaves columns 0 to 2, and
  // those three stretch over the full output width.
  const int sw = x1 - x0;
  const int sh = y1 - y0;
  if (sw <= 0 || sh <= 0 || width <= 0 || height <= 0)
    return false;

  // Rows first (sw → width), then columns (sh → height). A source row is resampled
  // across when the first output row needs it and kept in a ring only as long as the
  // column taps reach back, so the scratch memory is a few rows, not the picture.
  const std::vector<Taps> across = MakeTaps(sw, width);
  const std::vector<Taps> down = MakeTaps(sh, height);
  // The ring needs as many slots as the longest column run; consecutive source rows then fall in
  // different slots modulo reach.
  size_t reach = 1;
  for (const Taps& t : down)
    reach = std::max(reach, t.weights.size());
  const uint8_t* pixels = texture.Pixels().data();
  std::vector<float> source(static_cast<size_t>(sw) * 4); // one row, premultiplied, flipped as asked
  std::vector<float> ring(reach * static_cast<size_t>(width) * 4);
  std::vector<int> held(reach, -1); // the source row each ring slot holds
  // Returns source row y, counted after the flip, already resampled across. The pointer holds its
  // contents only until a row sharing the slot is asked for.
  auto row = [&](int y) -> const float* {
    float* o = &ring[static_cast<size_t>(y) % reach * static_cast<size_t>(width) * 4];
    if (held[static_cast<size_t>(y) % reach] == y)
      return o;
    held[static_cast<size_t>(y) % reach] = y;
    const int ty = y0 + (turn.flipY ? sh - 1 - y : y);
    for (int x = 0; x < sw; ++x) {
      const int tx = x0 + (turn.flipX ? sw - 1 - x : x);
      const uint8_t* p = pixels + (static_cast<size_t>(ty) * texture.width + tx) * 4;
      constexpr float kByte = 1.0f / 255.0f;
      const float a = p[3] * kByte;
      // One factor both brings the colour byte to 0..1 and multiplies it by alpha.
      const float m = a * kByte;
      float* q = &source[static_cast<size_t>(x) * 4];
      q[0] = p[0] * m;
      q[1] = p[1] * m;
      q[2] = p[2] * m;
      q[3] = a;
    }
    // The slot may still hold an older row, and the taps below add to it.
    std::fill(o, o + static_cast<size_t>(width) * 4, 0.0f);
    for (int x = 0; x < width; ++x) {
      const Taps& t = across[static_cast<size_t>(x)];
      float* d = o + static_cast<size_t>(x) * 4;
      for (size_t k = 0; k < t.weights.size(); ++k) {
        const float* q = &source[static_cast<size_t>(t.first + static_cast<int>(k)) * 4];
        const float w = t.weights[k];
        d[0] += q[0] * w;
        d[1] += q[1] * w;
        d[2] += q[2] * w;
        d[3] += q[3] * w;
      }
    }
    return o;
  };

  // Brings negative turns into 0..3 as well: -1 becomes 3.
  const int turns = ((turn.quarterTurns % 4) + 4) % 4;
  bool full = true;
  // Each output row is a weighted sum of whole resampled rows (a loop the compiler vectorises).
  std::vector<float> acc(static_cast<size_t>(width) * 4);
  for (int y = 0; y < height; ++y) {
    const Taps& t = down[static_cast<size_t>(y)];
    std::fill(acc.begin(), acc.end(), 0.0f);
    for (size_t k = 0; k < t.weights.size(); ++k) {
      const float* __restrict s = row(t.first + static_cast<int>(k));
      float* __restrict a = acc.data();
      const float w = t.weights[k];
      const size_t n = acc.size();
      for (size_t i = 0; i < n; ++i)
        a[i] += s[i] * w;
    }
    for (int x = 0; x < width; ++x) {
      const uint32_t pixel = Pack(&acc[static_cast<size_t>(x) * 4]);
      // Judged on the packed byte, so an alpha sum of 0.999, which rounds to 255, still counts as
      // full.
      full = full && (pixel >> 24) == 255;
      // Turning counter-clockwise on a y-down grid: (x, y) goes to (y, W-1-x) per turn.
      int ox = x, oy = y;
      // For width 3 and height 2, one turn sends (0, 0) to (0, 2) and (2, 1) to (1, 0). Odd turns
      // thus fill rows of height pixels, and stride must be at least that.
      switch (turns) {
      case 1:
        ox = y;
        oy = width - 1 - x;
        break;
      case 2:
        ox = width - 1 - x;
        oy = height - 1 - y;
        break;
      case 3:
        ox = height - 1 - y;
        oy = x;
        break;
      default:
        break;
      }
      out[static_cast<size_t>(oy) * stride + static_cast<size_t>(ox)] = pixel;
    }
  }
  if (opaque)
    *opaque = full;
  return true;
}

ResampledPicture Resample(const Texture& texture, IntRect src, int width, int height, Orientation turn) {
  ResampledPicture out;
  if (width <= 0 || height <= 0)
    return out;
  const bool sideways = ((turn.quarterTurns % 4) + 4) % 2 == 1;
  const int w = sideways ? height : width;
  const int h = sideways ? width : height;
  out.argb.assign(static_cast<size_t>(w) * h, 0);
  if (!ResampleInto(texture, src, width, height, turn, out.argb.data(), static_cast<size_t>(w),
                    &out.opaque)) {
    // Width and height are still 0 here, so dropping the buffer keeps the empty result consistent.
    out.argb.clear();
    return out;
  }
  out.width = w;
  out.height = h;
  return out;
}

} // namespace engine
