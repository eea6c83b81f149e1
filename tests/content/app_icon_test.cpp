/*
 * Paints the app icon once at 64 pixels and checks its size, its clear corners and opaque middle,
 * then counts pixels by colour to see that the red, yellow and blue areas are large enough.
 */
#include "content/art/app_icon.hpp"

#include <gtest/gtest.h>

namespace chipfall {
namespace {

TEST(AppIcon, ARoundedTileWithARedAYellowAndABlueChip) {
  const engine::TexturePtr icon = content::PaintAppIcon(64);
  ASSERT_EQ(icon->width, 64);
  ASSERT_EQ(icon->height, 64);
  ASSERT_EQ(icon->pixels.size(), 64u * 64u * 4u);
  // The tile's corners are rounded off, its middle is opaque.
  EXPECT_EQ(icon->Pixel(0, 0)[3], 0);
  EXPECT_EQ(icon->Pixel(63, 63)[3], 0);
  EXPECT_EQ(icon->Pixel(32, 50)[3], 255);
  int red = 0, yellow = 0, blue = 0;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      const uint8_t* p = icon->Pixel(x, y);
      const int r = p[0], g = p[1], b = p[2];
      // The margins of 80 keep greys out: (200, 200, 200) passes none of the three tests.
      red += r > g + 80 && r > b + 80;
      yellow += r > 160 && g > 130 && b < r - 80;
      blue += b > r + 80 && b > g;
    }
  EXPECT_GT(red, 40);
  EXPECT_GT(yellow, 40);
  EXPECT_GT(blue, 40);
}

} // namespace
} // namespace chipfall
