/*
 * Checks the sprites the game looks up by name and the deferred textures behind them. The sprite
 * tests take pictures from the shared ArtLibrary::Get() and judge their bytes, four to a pixel
 * with alpha last, for presence, distinct shapes, countable jelly layers and world size. One test
 * holds that library against a second one painted at once, and the last two build deferred
 * textures directly to count how often the painter runs. Reading a deferred texture's pixels is
 * what runs its painter.
 */
#include "content/art/art_library.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

using chipfall::content::ArtLibrary;

namespace {

// Share of a sprite's pixels that are at least half opaque.
float Coverage(const engine::Sprite& s) {
  // Only the sprite's own rectangle is scanned, offset into its texture, so other parts of the
  // texture do not count. An empty rectangle would end in 0/0, which is NaN and fails any
  // comparison with a limit.
  int solid = 0;
  for (int y = 0; y < s.rect.h; ++y)
    for (int x = 0; x < s.rect.w; ++x)
      solid += s.texture->Pixel(s.rect.x + x, s.rect.y + y)[3] >= 128;
  return static_cast<float>(solid) / static_cast<float>(s.rect.w * s.rect.h);
}

TEST(ArtLibrary, EveryNameTheTemplatesAskForExists) {
  const ArtLibrary& art = ArtLibrary::Get();
  std::vector<std::string> names = {"ColorBomb",  "SimpleBomb",  "CrossBomb", "Slot",       "Wall",   "Crush",
                                    "BlockCrush", "JellyCrush",  "Spark",     "Dot",        "Glow",   "Shard",
                                    "Lightning",  "ScoreBubble", "Star_Full", "Star_Empty", "Button", "Panel",
                                    "Bar_Back",   "Bar_Fill",    "Background"};
  // Each colour has four pictures, named by kind and colour, so "Chip_" and "Red" make "Chip_Red".
  for (const std::string& c : ArtLibrary::ColorNames())
    for (const char* kind : {"Chip_", "SimpleBomb_", "CrossBomb_", "ColorBomb_"})
      names.push_back(kind + c);
  for (int level = 1; level <= 5; ++level)
    names.push_back("Block_" + std::to_string(level));
  for (int level = 1; level <= 3; ++level)
    names.push_back("Jelly_" + std::to_string(level));
  for (const std::string& name : names) {
    const engine::SpritePtr s = art.Sprite(name);
    // A null sprite or texture has to stop the test, as the lines below read through both
    // pointers; a blank picture is only recorded and the loop goes on.
    ASSERT_NE(s, nullptr) << name;
    ASSERT_NE(s->texture, nullptr) << name;
    int visible = 0;
    // Index 3 is the alpha of the first pixel and each step of 4 lands on the next one. An alpha
    // of 8 or less counts as nothing, so a faint haze does not pass for a picture.
    for (size_t i = 3; i < s->texture->Pixels().size(); i += 4)
      visible += s->texture->Pixels()[i] > 8;
    EXPECT_GT(visible, 20) << name << " is blank";
  }
  // An unknown colour gives null, not some other picture.
  EXPECT_EQ(art.Sprite("Chip_Pink"), nullptr);
}

TEST(ArtLibrary, ChipsDifferInShapeNotOnlyColour) {
  // Every two colours' silhouettes differ over a good share of the picture, and each
  // edge has partly covered pixels (anti-aliased), not a hard cut.
  const ArtLibrary& art = ArtLibrary::Get();
  const auto& colours = ArtLibrary::ColorNames();
  // Starting b at a + 1 visits each pair once and never compares a colour with itself.
  for (size_t a = 0; a < colours.size(); ++a)
    for (size_t b = a + 1; b < colours.size(); ++b) {
      const auto& pa = art.Sprite("Chip_" + colours[a])->texture->Pixels();
      const auto& pb = art.Sprite("Chip_" + colours[b])->texture->Pixels();
      // The loop below reads pb up to the size of pa, so unequal sizes must stop the test here.
      ASSERT_EQ(pa.size(), pb.size());
      int differ = 0;
      for (size_t i = 3; i < pa.size(); i += 4)
        differ += (pa[i] >= 128) != (pb[i] >= 128);
      // Size / 4 is the number of pixels and / 20 a twentieth of them: a 100 by 100 picture has
      // 40000 bytes, so more than 500 pixels must differ.
      EXPECT_GT(differ, static_cast<int>(pa.size() / 4 / 20)) << colours[a] << " and " << colours[b];
    }
  for (const std::string& c : colours) {
    const engine::Sprite& s = *art.Sprite("Chip_" + c);
    EXPECT_GT(Coverage(s), 0.3f) << c;
    int partial = 0;
    for (size_t i = 3; i < s.texture->Pixels().size(); i += 4)
      partial += s.texture->Pixels()[i] > 20 && s.texture->Pixels()[i] < 235;
    EXPECT_GT(partial, 50) << c;
  }
  // Kinds of one colour are different pictures.
  for (const std::string& c : ArtLibrary::ColorNames()) {
    // Whole buffers are compared here, colours included, so a single differing byte is enough,
    // unlike the silhouette count above.
    const auto& plain = art.Sprite("Chip_" + c)->texture->Pixels();
    EXPECT_NE(plain, art.Sprite("SimpleBomb_" + c)->texture->Pixels());
    EXPECT_NE(plain, art.Sprite("CrossBomb_" + c)->texture->Pixels());
    EXPECT_NE(art.Sprite("SimpleBomb_" + c)->texture->Pixels(),
              art.Sprite("CrossBomb_" + c)->texture->Pixels());
  }
}

// In greyscale, over a mid-grey cell, the corner of a jelly layer (the part a chip leaves
// in view) crosses one dark band per layer.
TEST(ArtLibrary, JellyLayersCountInGreyscaleInTheCornerAChipLeavesInView) {
  for (int level = 1; level <= 3; ++level) {
    const engine::SpritePtr s = ArtLibrary::Get().Sprite("Jelly_" + std::to_string(level));
    ASSERT_NE(s, nullptr);
    const engine::Texture& t = *s->texture;
    const std::vector<uint8_t>& px = t.Pixels();
    std::vector<float> grey;
    for (int i = 0; i < t.width / 2; ++i) {
      // Maps the centre of pixel i to the range -1 to 1: with a width of 128, i = 0 gives about
      // -0.992.
      const float x = (static_cast<float>(i) + 0.5f) / static_cast<float>(t.width) * 2.0f - 1.0f;
      // On the diagonal the distance from the centre is sqrt(2) times |x|, so the walk from the
      // corner ends once |x| is below about 0.672.
      if (std::sqrt(2.0f) * std::fabs(x) < 0.95f) // the chip (0.64 of a 0.7 cell) covers the rest
        break;
      const uint8_t* p = &px[(static_cast<size_t>(i) * t.width + i) * 4];
      const float a = p[3] / 255.0f;
      const float luminance = (0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2]) / 255.0f;
      // Lays the pixel over a cell of grey 0.35. A fully clear pixel gives 0.35 itself, above the
      // 0.25 limit used below, so bare cell is never taken for a band.
      grey.push_back(a * luminance + (1.0f - a) * 0.35f);
    }
    int bands = 0;
    bool dark = false;
    for (const float g : grey) {
      const bool now = g < 0.25f;
      // Counts only the step from light to dark, so the thickness of a band does not matter: 0.35,
      // 0.2, 0.1, 0.4, 0.2 holds two bands.
      bands += now && !dark;
      dark = now;
    }
    std::string trace;
    for (const float g : grey)
      trace += std::to_string(static_cast<int>(g * 100)) + " ";
    EXPECT_EQ(bands, level) << "Jelly_" << level << ", grey along the diagonal: " << trace;
  }
}

TEST(ArtLibrary, ChipsFitTheirCell) {
  // A cell is 0.7 units wide, which the Slot check below confirms.
  const engine::Vec2 size = ArtLibrary::Get().Sprite("Chip_Red")->WorldSize();
  EXPECT_LT(size.x, 0.7f);
  EXPECT_GT(size.x, 0.5f);
  EXPECT_NEAR(ArtLibrary::Get().Sprite("Slot")->WorldSize().x, 0.7f, 1e-3f);
}

TEST(ArtLibrary, ASpriteIsMeasuredAtOnceAndPaintedOnFirstReadingAsAPaintedOne) {
  // Every sprite asked for by name has the size, shape and, once read, the very pixels
  // of the one painted at once.
  const ArtLibrary painted = ArtLibrary::Paint();
  const ArtLibrary& art = ArtLibrary::Get();
  for (const std::string& name : art.Names()) {
    const engine::SpritePtr now = painted.Sprite(name);
    const engine::SpritePtr later = art.Sprite(name);
    ASSERT_TRUE(now && later) << name;
    // Compares pointers: a second request must give the same object, not an equal copy.
    EXPECT_EQ(later, art.Sprite(name)) << name << " is one sprite";
    EXPECT_EQ(later->texture->width, now->texture->width) << name;
    EXPECT_EQ(later->texture->height, now->texture->height) << name;
    EXPECT_EQ(later->rect.w, now->rect.w) << name;
    EXPECT_EQ(later->pixelsPerUnit, now->pixelsPerUnit) << name;
    EXPECT_EQ(later->pivot, now->pivot) << name;
    EXPECT_EQ(later->texture->Pixels(), now->texture->Pixels()) << name;
    // Comes after the pixel comparison because that read paints the texture, if no earlier test
    // has done so.
    EXPECT_TRUE(later->texture->Painted()) << name;
  }
}

TEST(Texture, ADeferredTextureIsPaintedOnceWhenFirstRead) {
  int paintings = 0;
  const engine::TexturePtr t = engine::Texture::CreateDeferred(2, 1, "Two", [&] {
    ++paintings;
    return std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8};
  });
  EXPECT_FALSE(t->Painted());
  EXPECT_EQ(paintings, 0);
  // Pixel 1 starts at byte 4, which holds 5. This first read runs the painter, and the Pixels()
  // call after it must reuse the result.
  EXPECT_EQ(t->Pixel(1, 0)[0], 5);
  EXPECT_EQ(t->Pixels().size(), 8u);
  EXPECT_EQ(paintings, 1);
  // A painter that gives the wrong size leaves a clear picture, not a short buffer.
  const engine::TexturePtr wrong =
      engine::Texture::CreateDeferred(2, 2, "Wrong", [] { return std::vector<uint8_t>(3, 9); });
  // 2 by 2 pixels of 4 bytes make 16. The painter's 3 bytes are dropped whole, so not even the
  // first pixel keeps a 9.
  EXPECT_EQ(wrong->Pixels(), std::vector<uint8_t>(16, 0));
}

TEST(Texture, ThreadsReadingADeferredTextureShareOnePainting) {
  // The window's painter thread and its frames may read one texture at once.
  std::atomic<int> paintings{0};
  const engine::TexturePtr t = engine::Texture::CreateDeferred(64, 64, "Shared", [&] {
    ++paintings;
    return std::vector<uint8_t>(64 * 64 * 4, 7);
  });
  std::vector<std::thread> readers;
  std::atomic<int> sevens{0};
  // Nothing orders the four readers, so their first reads may overlap. A reader that comes while
  // another is painting must still see finished pixels.
  for (int i = 0; i < 4; ++i)
    readers.emplace_back([&] { sevens += t->Pixels()[100] == 7; });
  // The threads use local variables by reference, so they must end before the test does, and both
  // counts are final only after the joins.
  for (std::thread& r : readers)
    r.join();
  EXPECT_EQ(paintings.load(), 1);
  EXPECT_EQ(sevens.load(), 4);
}

} // namespace
