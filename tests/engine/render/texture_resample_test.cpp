/*
 * Checks the resampler that turns a rectangle of an RGBA texture into a picture of packed ARGB
 * pixels of a given size, flipped or turned on request. The textures are tiny and made in memory,
 * so each expected pixel can be worked out by hand. The cases cover exact colours, alpha at edges,
 * orientation, the limits of the source rectangle and empty input.
 */
#include "engine/render/texture_resample.hpp"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using engine::IntRect;
using engine::Orientation;
using engine::Resample;

std::shared_ptr<engine::Texture> Solid(int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  auto t = engine::Texture::Create(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = t->Pixel(x, y);
      p[0] = r;
      p[1] = g;
      p[2] = b;
      p[3] = a;
    }
  return t;
}

// The bytes are widened before the shift; otherwise they would become int, and an alpha of 128 or
// more would land in the sign bit.
uint32_t Argb(uint8_t a, uint8_t r, uint8_t g, uint8_t b) {
  return static_cast<uint32_t>(a) << 24 | static_cast<uint32_t>(r) << 16 | static_cast<uint32_t>(g) << 8 | b;
}

TEST(TextureResample, SolidColourStaysExactAtAnySize) {
  auto t = Solid(16, 8, 200, 100, 50, 255);
  // The same size, smaller, larger and a single pixel: filter weights and rounding must not move a
  // channel by even one step.
  for (auto [w, h] : {std::pair{16, 8}, {5, 3}, {40, 17}, {1, 1}}) {
    const auto out = Resample(*t, {0, 0, 16, 8}, w, h);
    ASSERT_EQ(out.width, w);
    ASSERT_EQ(out.height, h);
    EXPECT_TRUE(out.opaque);
    for (uint32_t px : out.argb)
      ASSERT_EQ(px, Argb(255, 200, 100, 50)) << w << "x" << h;
  }
}

TEST(TextureResample, TransparentNeighboursDoNotDarkenAnEdge) {
  // A white pixel beside transparent black: filtering straight alpha would pull the
  // edge grey; premultiplied filtering keeps it white, only less opaque.
  auto t = engine::Texture::Create(2, 1);
  // Only the left pixel is written; the right one has to be zero from Create.
  uint8_t* p = t->Pixel(0, 0);
  p[0] = p[1] = p[2] = p[3] = 255;
  const auto out = Resample(*t, {0, 0, 2, 1}, 1, 1);
  ASSERT_EQ(out.argb.size(), 1u);
  EXPECT_EQ(out.argb[0] & 0x00FFFFFFu, 0x00FFFFFFu);
  // The mean of 255 and 0 is 127.5, so rounding either way is accepted.
  EXPECT_NEAR(static_cast<int>(out.argb[0] >> 24), 128, 1);
  EXPECT_FALSE(out.opaque);
}

TEST(TextureResample, FlipsAndQuarterTurnsPlaceCorners) {
  // 2 × 1: red on the left, blue on the right.
  auto t = engine::Texture::Create(2, 1);
  const uint8_t red[] = {255, 0, 0, 255}, blue[] = {0, 0, 255, 255};
  std::copy(red, red + 4, t->Pixel(0, 0));
  std::copy(blue, blue + 4, t->Pixel(1, 0));
  const uint32_t R = Argb(255, 255, 0, 0), B = Argb(255, 0, 0, 255);
  struct Case {
    Orientation turn;
    int w, h;
    std::vector<uint32_t> pixels; // row by row, top first
  };
  // The last case fixes the order of the steps: flipping first puts red on the right, and the turn
  // then brings it to the top. Turning first would leave blue on top.
  const Case cases[] = {
      {{false, false, 0}, 2, 1, {R, B}},
      {{true, false, 0}, 2, 1, {B, R}},
      {{false, false, 2}, 2, 1, {B, R}},
      // A quarter turn counter-clockwise brings the right end to the top.
      {{false, false, 1}, 1, 2, {B, R}},
      {{false, false, 3}, 1, 2, {R, B}},
      {{true, false, 1}, 1, 2, {R, B}},
  };
  for (const Case& c : cases) {
    // The size asked for is the one before the turn, so an odd number of quarter turns gives back
    // 1 × 2.
    const auto out = Resample(*t, {0, 0, 2, 1}, 2, 1, c.turn);
    ASSERT_EQ(out.width, c.w);
    ASSERT_EQ(out.height, c.h);
    EXPECT_EQ(out.argb, c.pixels) << "flipX " << c.turn.flipX << " turns " << c.turn.quarterTurns;
  }
}

TEST(TextureResample, ReadsOnlyTheSourceRectangle) {
  auto t = Solid(4, 4, 0, 255, 0, 255);
  // The right half turned red: a rectangle over the left half never sees it.
  for (int y = 0; y < 4; ++y)
    for (int x = 2; x < 4; ++x) {
      uint8_t* p = t->Pixel(x, y);
      p[0] = 255;
      p[1] = 0;
    }
  // Enlarging makes the filter reach past the last column, so its samples must be held inside the
  // rectangle or red would leak in.
  const auto out = Resample(*t, {0, 0, 2, 4}, 7, 9);
  for (uint32_t px : out.argb)
    ASSERT_EQ(px, Argb(255, 0, 255, 0));
}

TEST(TextureResample, EmptyInputsGiveAnEmptyPicture) {
  auto t = Solid(4, 4, 1, 2, 3, 255);
  // A rectangle without width, one beyond the far corner, and one that ends at x = -4, left of the
  // texture.
  const IntRect cases[] = {{0, 0, 0, 4}, {10, 10, 4, 4}, {-8, 0, 4, 4}};
  for (const IntRect& r : cases)
    EXPECT_TRUE(Resample(*t, r, 4, 4).argb.empty());
  EXPECT_TRUE(Resample(*t, {0, 0, 4, 4}, 0, 4).argb.empty());
  EXPECT_TRUE(Resample(*t, {0, 0, 4, 4}, 4, -1).argb.empty());
}

TEST(TextureResample, OpaqueTextures) {
  EXPECT_TRUE(engine::IsOpaque(*Solid(3, 3, 0, 0, 0, 255)));
  auto t = Solid(3, 3, 0, 0, 0, 255);
  // A single alpha of 254 in the very last pixel is enough, so the scan may not stop early or
  // round.
  t->Pixel(2, 2)[3] = 254;
  EXPECT_FALSE(engine::IsOpaque(*t));
  // Without pixels there is none that could be translucent, yet the answer must still be false.
  EXPECT_FALSE(engine::IsOpaque(*engine::Texture::Create(0, 0)));
}

} // namespace
