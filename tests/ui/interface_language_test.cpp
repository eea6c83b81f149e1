#include "content/ui/interface.hpp"
#include "content/ui/level_list.hpp"
#include "engine/render/ui/graphic.hpp"
#include "game/text/language.hpp"
#include "game/ui/hud_counters.hpp"
#include "game/ui/level_button.hpp"
#include "game/ui/page_names.hpp"
#include "game/ui/ui_server.hpp"
#include "tests/support/window_scene.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace chipfall {
namespace {

// Whether text reads as pattern, each "{N}" in the pattern standing for one or more
// characters. (Hand-written: g++ 12's <regex> warns under the sanitizer build's -O1.)
bool MatchesEntry(std::string_view pattern, std::string_view text) {
  const size_t mark = pattern.find('{');
  if (mark == std::string_view::npos || mark + 2 >= pattern.size() || pattern[mark + 2] != '}')
    return pattern == text;
  if (text.substr(0, mark) != pattern.substr(0, mark))
    return false;
  const std::string_view rest = pattern.substr(mark + 3);
  for (size_t taken = 1; mark + taken <= text.size(); ++taken)
    if (MatchesEntry(rest, text.substr(mark + taken)))
      return true;
  return false;
}

// Whether a shown text is an entry of the language's table, with any values put in, or
// only a number or a clock ("0", "01:40"), which no table holds.
bool FromTheTable(Language language, const std::string& text) {
  if (text.find_first_not_of("0123456789:+ ") == std::string::npos)
    return true;
  for (const TextEntry& entry : StringsOf(language))
    if (MatchesEntry(entry.text, text))
      return true;
  return false;
}

// The window's pages, every page visited once and a level played a little, so that each
// counter and caption has written its text.
class LanguagePages : public ::testing::TestWithParam<Language> {
protected:
  LanguagePages() : scene(3) {
    SetLanguage(scene.rt.store, GetParam());
    scene.Step();
    LevelButton::Find(1)->OnClick();
    scene.Step(30);
    for (const char* page : {pages::kPause, pages::kSettings, pages::kNoMoreMoves, pages::kNoMoreTime,
                             pages::kYouWin, pages::kYouLose, pages::kLevelList}) {
      UIServer::main->ShowPage(page);
      scene.Step(2);
    }
  }
  std::vector<engine::Text*> Texts() { return scene.rt.scene.FindObjectsOfType<engine::Text>(true); }

  testsupport::WindowScene scene;
};

TEST_P(LanguagePages, EveryTextShownComesFromThatLanguagesTable) {
  const std::vector<engine::Text*> texts = Texts();
  ASSERT_GT(texts.size(), 20u);
  for (engine::Text* text : texts)
    EXPECT_TRUE(FromTheTable(GetParam(), text->text))
        << text->Object().Name() << " under " << text->Object().Parent()->Name() << ": \"" << text->text
        << "\"";
}

TEST_P(LanguagePages, ASwitchRewritesTheShownTextsAtOnce) {
  const Language other = GetParam() == Language::English ? Language::Chinese : Language::English;
  SetLanguage(scene.rt.store, other);
  scene.Step();
  const engine::SceneObject* subtitle = scene.rt.scene.Find("Subtitle");
  ASSERT_NE(subtitle, nullptr);
  EXPECT_EQ(subtitle->GetComponent<engine::Text>()->text, Tr(TextKey::ChooseLevel));
  // Back on the board and switched again while the bar is shown.
  UIServer::main->ShowPage(pages::kField);
  scene.Step(30);
  SetLanguage(scene.rt.store, GetParam());
  scene.Step();
  for (engine::Text* text : Texts())
    if (text->Object().ActiveInHierarchy()) {
      EXPECT_TRUE(FromTheTable(GetParam(), text->text))
          << text->Object().Name() << ": \"" << text->text << "\"";
    }
  // The level counter, written by its own component, follows too.
  const engine::SceneObject& level = scene.rt.scene.FindObjectsOfType<LevelCounter>().at(0)->Object();
  EXPECT_EQ(level.GetComponent<engine::Text>()->text, Format(TextKey::LevelNumber, {"1"}));
}

INSTANTIATE_TEST_SUITE_P(Both, LanguagePages, ::testing::Values(Language::Chinese, Language::English),
                         [](const auto& info) { return std::string(LanguageCode(info.param)); });

} // namespace
} // namespace chipfall
