/*
 * Builds the whole scene and checks that the board templates hold the very sprites the art library
 * hands out, comparing pointers rather than pixels. Each test creates its own runtime first,
 * builds the scene into it, and only then reads the catalogue through ContentAssistant::main. One
 * test pairs template names with art names; the other follows the per-level sprite lists of
 * blockers and jelly.
 */
#include "content/art/art_library.hpp"
#include "content/scene_builder.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/runtime.hpp"
#include "game/board/block.hpp"
#include "game/board/content_assistant.hpp"
#include "game/board/jelly.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace chipfall;
using content::ArtLibrary;

// Gives a null sprite when the template object or its renderer is missing. The empty value is
// static because the function returns a reference, which must outlive the call. The name has to be
// in the catalogue already, so the caller checks Contains first.
const engine::SpritePtr& SpriteOf(ContentAssistant& catalogue, const std::string& name) {
  static const engine::SpritePtr none;
  engine::SceneObject* t = catalogue.content.at(name).Get();
  const auto* sr = t ? t->GetComponent<engine::SpriteRenderer>() : nullptr;
  return sr ? sr->sprite : none;
}

TEST(BoardTemplatesLook, TemplatesWearTheArtLibrarysPictures) {
  engine::Runtime rt;
  rt.log.SetEcho(false);
  content::BuildScene(rt.scene);
  ContentAssistant* catalogue = ContentAssistant::main.Get();
  ASSERT_NE(catalogue, nullptr);
  const ArtLibrary& art = ArtLibrary::Get();

  struct Case {
    std::string templateName;
    std::string artName;
  };
  std::vector<Case> cases = {{"SlotEmpty", "Slot"},        {"Wall", "Wall"},
                             {"Block", "Block_1"},         {"Jelly", "Jelly_1"},
                             {"BlockCrush", "BlockCrush"}, {"JellyCrush", "JellyCrush"}};
  for (const std::string& c : ArtLibrary::ColorNames()) {
    // Template names join kind and colour directly while art names use an underscore: for Red,
    // SimpleChipRed should show Chip_Red.
    cases.push_back({"SimpleChip" + c, "Chip_" + c});
    cases.push_back({"SimpleBomb" + c, "SimpleBomb_" + c});
    cases.push_back({"CrossBomb" + c, "CrossBomb_" + c});
    cases.push_back({"ColorBomb" + c, "ColorBomb_" + c});
  }
  for (const Case& c : cases) {
    ASSERT_TRUE(catalogue->Contains(c.templateName)) << c.templateName;
    const engine::SpritePtr expected = art.Sprite(c.artName);
    // Without this check a missing picture would equal the null that SpriteOf gives for a template
    // without a renderer, and the comparison would pass.
    ASSERT_NE(expected, nullptr) << c.artName;
    EXPECT_EQ(SpriteOf(*catalogue, c.templateName), expected)
        << c.templateName << " should show " << c.artName;
  }
}

TEST(BoardTemplatesLook, EveryBlockerAndJellyLevelHasAPicture) {
  engine::Runtime rt;
  rt.log.SetEcho(false);
  content::BuildScene(rt.scene);
  ContentAssistant* catalogue = ContentAssistant::main.Get();
  ASSERT_NE(catalogue, nullptr);
  const ArtLibrary& art = ArtLibrary::Get();

  const auto* block = catalogue->content.at("Block").Get()->GetComponent<Block>();
  ASSERT_NE(block, nullptr);
  // A level's picture sits at index level - 1, so level 9 reads sprites[8]; the size is asserted
  // before the fixed indexes below are used.
  ASSERT_EQ(block->sprites.size(), 9u) << "a level file allows blockers up to level 9";
  EXPECT_EQ(block->sprites[0], art.Sprite("Block_1"));
  EXPECT_EQ(block->sprites[4], art.Sprite("Block_5"));
  EXPECT_EQ(block->sprites[8], art.Sprite("Block_5")) << "levels above the art wear its top picture";

  const auto* jelly = catalogue->content.at("Jelly").Get()->GetComponent<Jelly>();
  ASSERT_NE(jelly, nullptr);
  ASSERT_EQ(jelly->sprites.size(), 9u);
  EXPECT_EQ(jelly->sprites[0], art.Sprite("Jelly_1"));
  EXPECT_EQ(jelly->sprites[1], art.Sprite("Jelly_2"));
  EXPECT_EQ(jelly->sprites[2], art.Sprite("Jelly_3"));
  // The jelly list is as long as the blockers', and its last level repeats the third picture.
  EXPECT_EQ(jelly->sprites[8], art.Sprite("Jelly_3"));
  // Levels not compared above, such as blocker level 7, still need some picture.
  for (const auto& s : block->sprites)
    EXPECT_NE(s, nullptr);
  for (const auto& s : jelly->sprites)
    EXPECT_NE(s, nullptr);
}

} // namespace
