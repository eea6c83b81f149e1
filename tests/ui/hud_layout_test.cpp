// Needs the SDL backend's fonts to measure the texts; a headless-only build leaves it out.
#ifdef CHIPFALL_HAS_SDL

#include "content/level_file.hpp"
#include "content/ui/interface.hpp"
#include "content/ui/level_list.hpp"
#include "engine/render/render_list.hpp"
#include "game/text/language.hpp"
#include "game/ui/level_button.hpp"
#include "tests/support/play_writer.hpp"
#include "tests/support/test_scene.hpp"
#include "tests/support/ui_fonts.hpp"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace chipfall {
namespace {

// A rectangle in screen pixels with a label for failure messages. The comparisons are strict, so
// boxes that merely share an edge do not overlap: one ending at x 100 and one starting at 100
// pass.
struct Box {
  float x0, y0, x1, y1;
  std::string what;
  bool Overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

struct GoalCase {
  const char* level;
  Language language;
};

class HudLayout : public ::testing::TestWithParam<GoalCase> {};

// The in-game bar of each goal in each language, drawn at 540 x 960 with the widest
// values it shows (a three-digit target, "01:40", two-digit moves): no text touches
// another text or a star.
TEST_P(HudLayout, NoTextOverlapsAnotherTextOrAStar) {
  const GoalCase& c = GetParam();
  testsupport::Fonts fonts;
  testsupport::TestScene scene(1);
  scene.rt.store.OpenInMemory();
  scene.rt.input.SetScreenSize(540, 960);
  // Chosen before the interface is built, so its texts are laid out in this language from the
  // start.
  SetLanguage(scene.rt.store, c.language);
  content::InterfaceOptions options;
  content::BuildInterface(scene.rt.scene, options);
  scene.Step();
  auto profile =
      std::make_shared<LevelProfile>(content::LoadLevelFile(content::DefaultLevelFolder() / c.level));
  // A two-digit number makes the level label wider than the file's own place in the list might.
  profile->level = 12;
  LevelButton::StartLevel(profile);
  scene.Step(60);
  // Written after the level has started, so that the start cannot replace them; the two steps that
  // follow let the counters write them out.
  chipfall::PlayWriterForTests::SetSeconds(*scene.session, 100.0f);
  chipfall::PlayWriterForTests::SetMoves(*scene.session, 88);
  scene.Step(2);

  engine::RenderList list;
  engine::BuildRenderList(scene.rt.scene, 540, 960, list);
  std::vector<Box> texts, stars;
  // The bar covers the top 186 pixels.
  constexpr float kBarBottom = 960.0f - 190.0f;
  // Screen y grows upwards here, so the bar is what lies at or above 960 - 190 = 770, four pixels
  // below its lower edge.
  for (const engine::DrawCommand& d : list.commands) {
    if (!d.ui)
      continue;
    if (d.kind == engine::DrawKind::Text && !d.text.empty() && d.rect.y >= kBarBottom) {
      const auto size = fonts.Size(d.text, static_cast<int>(std::lround(d.fontPixels)), d.bold);
      if (!size)
        GTEST_SKIP() << "no font to measure \"" << d.text << "\" with";
      const float w = static_cast<float>(size->first);
      // The width is the measured one, not the rectangle's, so text too wide for its place sticks
      // out on both sides: 240 pixels in a rectangle of 200 at x 100 start at 80.
      const float x = d.rect.x + 0.5f * (d.rect.w - w); // every bar text is centred
      // The glyphs' own height is about the font size, centred in the line.
      const float cy = d.rect.y + 0.5f * d.rect.h;
      texts.push_back({x, cy - 0.4f * d.fontPixels, x + w, cy + 0.4f * d.fontPixels, "\"" + d.text + "\""});
    } else if (d.kind == engine::DrawKind::Sprite && d.sprite && d.sprite->name.rfind("Star", 0) == 0 &&
               d.center.y >= kBarBottom) {
      // Only the middle 80 percent of the sprite counts, since a star does not fill the corners of
      // its square.
      stars.push_back({d.center.x - 0.4f * d.size.x, d.center.y - 0.4f * d.size.y,
                       d.center.x + 0.4f * d.size.x, d.center.y + 0.4f * d.size.y, "a star"});
    }
  }
  // Without these two guards an empty bar would pass, having nothing to overlap.
  ASSERT_GE(texts.size(), 5u) << "level, two captions, two values at least";
  ASSERT_EQ(stars.size(), 3u);
  // Starting j after i compares each pair of texts once and no text with itself. Stars are not
  // compared with each other.
  for (size_t i = 0; i < texts.size(); ++i) {
    for (size_t j = i + 1; j < texts.size(); ++j)
      EXPECT_FALSE(texts[i].Overlaps(texts[j])) << texts[i].what << " and " << texts[j].what;
    for (const Box& star : stars)
      EXPECT_FALSE(texts[i].Overlaps(star)) << texts[i].what << " and " << star.what << " at x " << star.x0;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryGoal, HudLayout,
                         ::testing::Values(GoalCase{"01-first-steps.json", Language::Chinese},
                                           GoalCase{"01-first-steps.json", Language::English},
                                           GoalCase{"03-jelly-garden.json", Language::Chinese},
                                           GoalCase{"03-jelly-garden.json", Language::English},
                                           GoalCase{"04-against-the-clock.json", Language::Chinese},
                                           GoalCase{"04-against-the-clock.json", Language::English}),
                         [](const auto& info) {
                           // Test names may hold only letters, digits and underscores, so the
                           // number prefix and the extension go and hyphens are replaced:
                           // "03-jelly-garden.json" becomes "jelly_garden" plus the language code.
                           std::string name = std::string(info.param.level).substr(3);
                           name = name.substr(0, name.find('.'));
                           for (char& ch : name)
                             if (ch == '-')
                               ch = '_';
                           return name + "_" + LanguageCode(info.param.language);
                         });

} // namespace
} // namespace chipfall

#endif
