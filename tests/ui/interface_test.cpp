/*
 * Builds the window's pages over the game scene and walks through them as a player would, by
 * clicking buttons found by name. After each move it checks the server's current page, the panels
 * shown, the time scale and the camera. The page name and the time scale change within the click
 * itself, while panels and camera are given frames to get there, so checks on those come after
 * some steps.
 */
#include "content/ui/interface.hpp"
#include "content/ui/level_list.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/ui/button.hpp"
#include "engine/render/ui/graphic.hpp"
#include "game/ui/field_camera.hpp"
#include "game/ui/level_button.hpp"
#include "game/ui/page_names.hpp"
#include "game/ui/ui_server.hpp"
#include "tests/support/test_scene.hpp"

#include <gtest/gtest.h>

#include <string>

namespace chipfall {
namespace {

// The game's scene with the window's pages and the level list of content/levels.
class Window : public ::testing::Test {
protected:
  // The server is read after BuildInterface, which sets up the pages it serves, and one step then
  // runs before a test looks at the opening page.
  Window() : scene(11) {
    content::InterfaceOptions options;
    options.levelFolder = content::DefaultLevelFolder();
    ui = content::BuildInterface(scene.rt.scene, options);
    server = UIServer::main.Get();
    scene.Step();
  }
  // Reads the panel's own switch, not its parents'. An unknown name makes at() throw, so a
  // misspelt panel fails the test and does not pass as hidden.
  bool Shown(const std::string& panel) { return server->dPanels.at(panel)->Object().ActiveSelf(); }
  // ASSERT_NE returns from this helper only: a missing button fails the test, but the caller runs
  // on.
  void Press(const std::string& button) {
    engine::SceneObject* o = scene.rt.scene.Find(button);
    ASSERT_NE(o, nullptr) << button;
    o->GetComponent<engine::Button>()->Click();
  }
  engine::Vec3 CameraPosition() { return ui.camera->Object().Position(); }

  // Declared first and so destroyed last, after the members that point into it.
  testsupport::TestScene scene;
  content::Interface ui;
  UIServer* server = nullptr;
};

TEST_F(Window, EveryPageTheGameOpensExistsAndNamesOnlyRealPanels) {
  for (const char* page : {pages::kLevelList, pages::kField, pages::kPause, pages::kNoMoreMoves,
                           pages::kNoMoreTime, pages::kYouWin, pages::kYouLose})
    EXPECT_TRUE(server->HasPage(page)) << page;
  for (const auto& page : server->pages)
    for (std::string panel : page.panels) {
      // The leading '?' is a mark on the entry, not part of the panel's key: "?TopBar" is looked
      // up as "TopBar". The loop variable is a copy, so the server's own page list keeps its
      // marks.
      if (!panel.empty() && panel[0] == '?')
        panel.erase(0, 1);
      EXPECT_EQ(server->dPanels.count(panel), 1u) << page.name << ": " << panel;
    }
}

TEST_F(Window, OpensOnThePausedLevelListInTheMenuView) {
  EXPECT_EQ(server->currentPage, pages::kLevelList);
  EXPECT_TRUE(Shown("LevelList"));
  EXPECT_FALSE(Shown("TopBar"));
  EXPECT_FALSE(Shown("YouWin"));
  EXPECT_EQ(scene.rt.time.timeScale, 0.0f);
  EXPECT_EQ(CameraPosition(), FieldCamera::kMenuPosition);
  EXPECT_EQ(ui.levelGrid->ChildCount(), LevelButton::Count());
  EXPECT_GE(LevelButton::Count(), 1);
}

TEST_F(Window, ALevelButtonOpensTheBoardWithItsBarAndTheClockRunning) {
  LevelButton* first = LevelButton::Find(1);
  ASSERT_NE(first, nullptr);
  first->OnClick();
  EXPECT_EQ(server->currentPage, pages::kField);
  EXPECT_EQ(scene.rt.time.timeScale, 1.0f);
  // A second and a half for the camera to reach the board; the page and the clock were checked
  // before it, with no step.
  scene.Step(90);
  EXPECT_EQ(CameraPosition(), FieldCamera::kFieldPosition);
  EXPECT_TRUE(Shown("TopBar"));
  EXPECT_TRUE(Shown("BottomBar"));
  engine::SceneObject* level = scene.rt.scene.Find("Level");
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->GetComponent<engine::Text>()->text, "等级 1");
  // The moves, not the time, on a level with a moves budget.
  ASSERT_EQ(LevelProfile::main->target, FieldTarget::Score);
  ASSERT_NE(scene.rt.scene.Find("Moves"), nullptr);
  EXPECT_EQ(scene.rt.scene.Find("Time"), nullptr);
  EXPECT_EQ(scene.rt.scene.Find("Moves")->FindChild("Value")->GetComponent<engine::Text>()->text,
            std::to_string(scene.session->movesCount()));
}

TEST_F(Window, PauseStopsTheClockAndKeepsTheBarAndQuitReturnsToTheList) {
  LevelButton::Find(1)->OnClick();
  scene.Step(90);
  Press("PauseButton");
  EXPECT_EQ(server->currentPage, pages::kPause);
  EXPECT_EQ(scene.rt.time.timeScale, 0.0f);
  scene.Step(30);
  EXPECT_TRUE(Shown("Pause"));
  EXPECT_TRUE(Shown("TopBar")) << "left as it was";
  EXPECT_FALSE(Shown("BottomBar"));
  Press("Resume");
  EXPECT_EQ(server->currentPage, pages::kField);
  EXPECT_EQ(scene.rt.time.timeScale, 1.0f);
  scene.Step(30);
  Press("PauseButton");
  scene.Step(30);
  Press("Quit");
  // The list opens at once; the board is hidden behind it on unscaled time.
  EXPECT_EQ(server->currentPage, pages::kLevelList);
  // Stops as soon as the camera arrives and gives up after four seconds, so the check below fails
  // instead of the loop running on.
  for (int i = 0; i < 240 && CameraPosition() != FieldCamera::kMenuPosition; ++i)
    scene.Step();
  EXPECT_EQ(CameraPosition(), FieldCamera::kMenuPosition);
  scene.Step(30);
  EXPECT_TRUE(Shown("LevelList"));
  EXPECT_FALSE(Shown("TopBar"));
  EXPECT_FALSE(scene.session->isPlaying);
}

TEST_F(Window, TheOutOfMovesOfferPausesAndItsButtonGivesFiveMoves) {
  LevelButton::Find(1)->OnClick();
  scene.Step(90);
  // Read from the session, not written as a number, so the test holds whatever budget the level
  // file gives.
  const int moves = scene.session->movesCount();
  // Opened directly, without playing the moves away; the offer's button must work from the page
  // alone.
  server->ShowPage(pages::kNoMoreMoves);
  EXPECT_EQ(scene.rt.time.timeScale, 0.0f);
  Press("More");
  EXPECT_EQ(scene.session->movesCount(), moves + 5);
  EXPECT_EQ(server->currentPage, pages::kField);
  EXPECT_EQ(scene.rt.time.timeScale, 1.0f);
}

} // namespace
} // namespace chipfall
