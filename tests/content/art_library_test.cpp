/*
 * Checks the art library's pictures by reading their pixel bytes directly, with no scene or
 * renderer. The tests ask that the expected names exist and are not blank, that colours and kinds
 * can be told apart, and that a chip is smaller than a slot. The pixel loops rely on four bytes a
 * pixel with alpha last, so they start at byte 3 and step by 4.
 */
#include "content/art/art_library.hpp"

#include <gtest/gtest.h>

using chipfall::content::ArtLibrary;

namespace {

// Share of a sprite's pixels that are at least half opaque.
float Coverage(const engine::Sprite& s) {
  // Only the sprite's own rect is counted, offset by its origin, so a sprite that covers part of a
  // texture is not measured with its neighbours.
  int solid = 0;
  for (int y = 0; y < s.rect.h; ++y)
    for (int x = 0; x < s.rect.w; ++x)
      solid += s.texture->Pixel(s.rect.x + x, s.rect.y + y)[3] >= 128;
  return static_cast<float>(solid) / static_cast<float>(s.rect.w * s.rect.h);
}

TEST(ArtLibrary, EveryNameTheTemplatesAskForExists) {
  const ArtLibrary& art = ArtLibrary::Get();
  std::vector<std::string> names = {"ColorBomb",  "Slot",        "Wall",      "Crush",      "BlockCrush",
                                    "JellyCrush", "Spark",       "Dot",       "Glow",       "Shard",
                                    "Lightning",  "ScoreBubble", "Star_Full", "Star_Empty", "Button",
                                    "Panel",      "Bar_Back",    "Bar_Fill",  "Background"};
  for (const std::string& c : ArtLibrary::ColorNames())
    for (const char* kind : {"Chip_", "SimpleBomb_", "CrossBomb_", "ColorBomb_"})
      names.push_back(kind + c);
  for (int level = 1; level <= 5; ++level)
    names.push_back("Block_" + std::to_string(level));
  for (int level = 1; level <= 3; ++level)
    names.push_back("Jelly_" + std::to_string(level));
  for (const std::string& name : names) {
    const engine::SpritePtr s = art.Sprite(name);
    ASSERT_NE(s, nullptr) << name;
    ASSERT_NE(s->texture, nullptr) << name;
    int visible = 0;
    // Alpha of 8 or less counts as invisible, so a faint haze alone cannot pass for a picture.
    for (size_t i = 3; i < s->texture->pixels.size(); i += 4)
      visible += s->texture->pixels[i] > 8;
    EXPECT_GT(visible, 20) << name << " is blank";
  }
  // An unknown name gives null rather than a substitute picture, which is what lets the null
  // checks above catch a missing name.
  EXPECT_EQ(art.Sprite("Chip_Pink"), nullptr);
}

TEST(ArtLibrary, ChipsDifferInShapeNotOnlyColour) {
  // Every two colours' silhouettes differ over a good share of the picture, and each
  // edge has partly covered pixels (anti-aliased), not a hard cut.
  const ArtLibrary& art = ArtLibrary::Get();
  const auto& colours = ArtLibrary::ColorNames();
  for (size_t a = 0; a < colours.size(); ++a)
    for (size_t b = a + 1; b < colours.size(); ++b) {
      const auto& pa = art.Sprite("Chip_" + colours[a])->texture->pixels;
      const auto& pb = art.Sprite("Chip_" + colours[b])->texture->pixels;
      // The loop indexes both pictures by the first one's size, so unequal sizes must stop the
      // test here.
      ASSERT_EQ(pa.size(), pb.size());
      int differ = 0;
      for (size_t i = 3; i < pa.size(); i += 4)
        differ += (pa[i] >= 128) != (pb[i] >= 128);
      // Bytes / 4 is the pixel count and / 20 takes 5% of it: a 64 x 64 picture has 4096 pixels,
      // so at least 205 must differ.
      EXPECT_GT(differ, static_cast<int>(pa.size() / 4 / 20)) << colours[a] << " and " << colours[b];
    }
  for (const std::string& c : colours) {
    const engine::Sprite& s = *art.Sprite("Chip_" + c);
    EXPECT_GT(Coverage(s), 0.3f) << c;
    int partial = 0;
    for (size_t i = 3; i < s.texture->pixels.size(); i += 4)
      partial += s.texture->pixels[i] > 20 && s.texture->pixels[i] < 235;
    EXPECT_GT(partial, 50) << c;
  }
  // Kinds of one colour are different pictures.
  for (const std::string& c : ArtLibrary::ColorNames()) {
    // These compare whole pictures, colour bytes included, so one differing byte is enough, unlike
    // the silhouette test above.
    const auto& plain = art.Sprite("Chip_" + c)->texture->pixels;
    EXPECT_NE(plain, art.Sprite("SimpleBomb_" + c)->texture->pixels);
    EXPECT_NE(plain, art.Sprite("CrossBomb_" + c)->texture->pixels);
    EXPECT_NE(art.Sprite("SimpleBomb_" + c)->texture->pixels, art.Sprite("CrossBomb_" + c)->texture->pixels);
  }
}

TEST(ArtLibrary, ChipsFitTheirCell) {
  const engine::Vec2 size = ArtLibrary::Get().Sprite("Chip_Red")->WorldSize();
  EXPECT_LT(size.x, 0.7f);
  EXPECT_GT(size.x, 0.5f);
  EXPECT_NEAR(ArtLibrary::Get().Sprite("Slot")->WorldSize().x, 0.7f, 1e-3f);
}

} // namespace
