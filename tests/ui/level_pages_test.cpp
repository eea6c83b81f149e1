#include "content/ui/interface.hpp"
#include "content/ui/level_list.hpp"
#include "engine/render/ui/button.hpp"
#include "engine/render/ui/graphic.hpp"
#include "engine/render/ui/rect_transform.hpp"
#include "game/level/level_profile.hpp"
#include "game/session/session_assistant.hpp"
#include "game/ui/level_button.hpp"
#include "game/ui/level_button_locker.hpp"
#include "game/ui/level_pages.hpp"
#include "game/ui/ui_server.hpp"
#include "tests/support/test_scene.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace chipfall {
namespace {

// The game's pages over the level list of content/levels, at a phone's size.
class LevelListPages : public ::testing::Test {
protected:
  explicit LevelListPages() : scene(11) { scene.rt.input.SetScreenSize(540, 960); }
  void Open() {
    content::InterfaceOptions options;
    options.levelFolder = content::DefaultLevelFolder();
    content::BuildInterface(scene.rt.scene, options);
    pages = scene.rt.scene.Find("LevelGrid")->GetComponent<LevelPages>();
    Step(30);
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      scene.rt.input.NewFrame();
      scene.rt.Step();
    }
  }
  // A press at `from` that moves to `to` over a few frames and is let go there.
  void Drag(engine::Vec2 from, engine::Vec2 to) {
    scene.rt.input.NewFrame();
    scene.rt.input.MouseMove(from);
    scene.rt.input.MouseButton(0, true);
    scene.rt.Step();
    for (int i = 1; i <= 4; ++i) {
      scene.rt.input.NewFrame();
      scene.rt.input.MouseMove({from.x + (to.x - from.x) * i / 4.0f, from.y + (to.y - from.y) * i / 4.0f});
      scene.rt.Step();
    }
    scene.rt.input.NewFrame();
    scene.rt.input.MouseButton(0, false);
    scene.rt.Step();
  }
  // The level numbers whose buttons are shown.
  std::vector<int> Shown() const {
    std::vector<int> shown;
    for (int n = 1; n <= LevelButton::Count(); ++n)
      if (LevelButton* b = LevelButton::Find(n); b && b->Object().ActiveInHierarchy())
        shown.push_back(n);
    return shown;
  }
  std::vector<int> Range(int first, int last) const {
    std::vector<int> r;
    for (int n = first; n <= last; ++n)
      r.push_back(n);
    return r;
  }
  engine::SceneObject* Find(const std::string& name) const { return scene.rt.scene.Find(name); }

  testsupport::TestScene scene;
  LevelPages* pages = nullptr;
};

TEST_F(LevelListPages, FortyLevelsTakePagesTurnedByTheArrows) {
  Open();
  ASSERT_GE(LevelButton::Count(), 40);
  const int per = content::kLevelsPerPage;
  ASSERT_EQ(pages->PageCount(), (LevelButton::Count() + per - 1) / per);
  EXPECT_EQ(Shown(), Range(1, per));
  EXPECT_FALSE(pages->previous->Object().ActiveInHierarchy());
  EXPECT_TRUE(pages->next->Object().ActiveInHierarchy());

  pages->next->Click();
  Step();
  EXPECT_EQ(Shown(), Range(per + 1, 2 * per));
  EXPECT_TRUE(pages->previous->Object().ActiveInHierarchy());
  EXPECT_EQ(pages->caption->Object().GetComponent<engine::Text>()->text,
            "2 / " + std::to_string(pages->PageCount()));

  // Every shown button of a page sits in the same place as its twin on the first page.
  const engine::Vec2 atNext =
      LevelButton::Find(per + 1)->Object().GetComponent<engine::RectTransform>()->anchoredPosition;
  const engine::Vec2 at1 =
      LevelButton::Find(1)->Object().GetComponent<engine::RectTransform>()->anchoredPosition;
  EXPECT_EQ(atNext.x, at1.x);
  EXPECT_EQ(atNext.y, at1.y);

  pages->previous->Click();
  Step();
  EXPECT_EQ(Shown(), Range(1, per));
}

TEST_F(LevelListPages, OpensOnThePageOfTheLevelToPlayNext) {
  for (int n = 1; n <= 25; ++n)
    scene.rt.store.SetInt("Complete_" + std::to_string(n), 1);
  Open();
  EXPECT_EQ(pages->CurrentLevel(), 26);
  EXPECT_EQ(pages->Page(), 25 / content::kLevelsPerPage);
  // Level 26 is open, 27 is not.
  EXPECT_FALSE(LevelButton::Find(26)->Object().GetComponent<LevelButtonLocker>()->Locked());
  EXPECT_TRUE(LevelButton::Find(27)->Object().GetComponent<LevelButtonLocker>()->Locked());
}

// A sideways swipe turns the page the way the finger goes; an upward one, or one too
// short, does not.
TEST_F(LevelListPages, ASwipeTurnsThePage) {
  Open();
  const int last = pages->PageCount() - 1;
  ASSERT_GE(last, 2);
  struct Case {
    engine::Vec2 from, to;
    int page;
  };
  // Low on the screen, under the buttons: a short press on a button would be a tap on it.
  const engine::Vec2 right{450, 60};
  const engine::Vec2 left{150, 80};
  const Case cases[] = {
      {{400, 60}, {350, 60}, 0},  // too short
      {{400, 60}, {300, 260}, 0}, // more up than sideways
      {right, left, 1},           // to the left: the next page
      {{100, 60}, {400, 60}, 0},  // to the right: back
      {{100, 60}, {400, 60}, 0},  // no page before the first
  };
  for (const Case& c : cases) {
    Drag(c.from, c.to);
    EXPECT_EQ(pages->Page(), c.page) << c.from.x << "," << c.from.y << " -> " << c.to.x << "," << c.to.y;
  }
  for (int page = 1; page <= last; ++page) {
    Drag(right, left);
    EXPECT_EQ(pages->Page(), page);
  }
  Drag(right, left);
  EXPECT_EQ(pages->Page(), last) << "no page after the last";
}

TEST_F(LevelListPages, ALockedLevelLooksGreyAndShakesWhenPressed) {
  Open();
  LevelButton* open = LevelButton::Find(1);
  LevelButton* locked = LevelButton::Find(2);
  const auto tint = [](LevelButton* b) { return b->Object().GetComponent<engine::Image>()->color; };
  EXPECT_EQ(tint(open).r, 1.0f);
  EXPECT_EQ(tint(locked).r, LevelButtonLocker::lockedTint.r);

  const engine::Vec2 home =
      locked->Object().GetComponent<engine::RectTransform>()->ScreenRectangle().Center();
  const engine::Vec3 rest = locked->Object().LocalPosition();
  scene.rt.input.NewFrame();
  scene.rt.input.MouseMove(home);
  scene.rt.input.MouseButton(0, true);
  scene.rt.Step();
  float furthest = 0.0f;
  for (int i = 0; i < 30; ++i) {
    scene.rt.input.NewFrame();
    scene.rt.input.MouseButton(0, false);
    scene.rt.Step();
    furthest = std::max(furthest, std::abs(locked->Object().LocalPosition().x - rest.x));
  }
  EXPECT_GT(furthest, 2.0f) << "the locked button shook";
  EXPECT_EQ(locked->Object().LocalPosition().x, rest.x) << "and came back";
  EXPECT_FALSE(LevelProfile::main) << "no level started";
}

TEST_F(LevelListPages, NextAfterTheLastLevelSaysAllAreDone) {
  Open();
  const int last = LevelButton::Count();
  LevelButton::Find(last)->LoadLevel();
  Step(5);
  ASSERT_TRUE(LevelProfile::main);
  ASSERT_EQ(LevelProfile::main->level, last);
  SessionAssistant::main->PlayNextLevel();
  Step(30);
  EXPECT_TRUE(UIServer::main->dPanels.at("AllDone")->Object().ActiveSelf());
  EXPECT_EQ(LevelProfile::main->level, last) << "no level started";
}

// Level 40, reached as a player would: a swipe to the second page, then a press on it.
TEST_F(LevelListPages, ASwipeAndAPressStartLevelForty) {
  for (int n = 1; n <= 39; ++n)
    scene.rt.store.SetInt("Complete_" + std::to_string(n), 1);
  Open();
  // Opened on the page of level 40; back a page, then swipe over.
  const int page = (40 - 1) / content::kLevelsPerPage;
  ASSERT_EQ(pages->Page(), page);
  pages->ShowPage(page - 1);
  Drag({450, 60}, {150, 60});
  ASSERT_EQ(pages->Page(), page);
  LevelButton* forty = LevelButton::Find(40);
  ASSERT_TRUE(forty->Object().ActiveInHierarchy());
  const engine::Vec2 at = forty->Object().GetComponent<engine::RectTransform>()->ScreenRectangle().Center();
  Drag(at, at);
  Step(5);
  ASSERT_TRUE(LevelProfile::main);
  EXPECT_EQ(LevelProfile::main->level, 40);
}

} // namespace
} // namespace chipfall
