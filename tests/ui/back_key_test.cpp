/*
 * Drives the back and pause keys and the background switch through the window's real pages, then
 * checks which page is current, whether the game clock runs and whether quitting was asked for.
 * The fixture builds the scene and interface and steps one frame, which leaves the level list
 * showing. Tests that need a board start level 1 themselves, and key presses go through the input
 * of the scene's own runtime.
 */
#include "content/ui/back_key.hpp"
#include "content/ui/interface.hpp"
#include "content/ui/level_list.hpp"
#include "engine/render/ui/button.hpp"
#include "game/ui/level_button.hpp"
#include "game/ui/page_names.hpp"
#include "game/ui/ui_server.hpp"
#include "tests/support/test_scene.hpp"

#include <gtest/gtest.h>

#include <string>

namespace chipfall {
namespace {

using engine::GameKey;

// The window's pages with level 1 started, so that every page has a board behind it.
class BackKeys : public ::testing::Test {
protected:
  BackKeys() : scene(5) {
    content::InterfaceOptions options;
    options.levelFolder = content::DefaultLevelFolder();
    content::BuildInterface(scene.rt.scene, options);
    server = UIServer::main.Get();
    scene.Step();
  }
  // Clicks the level's button and gives the start 90 frames, a second and a half at 60 frames a
  // second, before a test goes on.
  void StartLevel() {
    LevelButton* first = LevelButton::Find(1);
    ASSERT_NE(first, nullptr);
    first->OnClick();
    scene.Step(90);
  }
  // The order matters: a new input frame first, then the key, then the step that sees it. Without
  // the closing NewFrame, later steps of the fixture would see the key as newly pressed again.
  void PressKey(GameKey key) {
    scene.rt.input.NewFrame();
    scene.rt.input.KeyDown(key);
    scene.rt.Step();
    // The fixture's own steps start no input frame; the key is down for this one only.
    scene.rt.input.NewFrame();
  }

  testsupport::TestScene scene;
  UIServer* server = nullptr;
};

TEST_F(BackKeys, EachPageHasItsBackAndPause) {
  struct Case {
    const char* page;
    GameKey key;
    const char* after;
  };
  using namespace pages;
  const Case cases[] = {
      {kField, GameKey::Back, kPause},          {kPause, GameKey::Back, kField},
      {kField, GameKey::Pause, kPause},         {kPause, GameKey::Pause, kField},
      {kNoMoreMoves, GameKey::Back, kField},    {kNoMoreTime, GameKey::Back, kField},
      {kYouWin, GameKey::Back, kLevelList},     {kYouLose, GameKey::Back, kLevelList},
      {kLevelList, GameKey::Back, kQuitAsk},    {kQuitAsk, GameKey::Back, kLevelList},
      {kLevelList, GameKey::Pause, kLevelList}, {kYouWin, GameKey::Pause, kYouWin},
  };
  StartLevel();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.page) + (c.key == GameKey::Back ? " back" : " pause"));
    // Each row sets its own starting page, so a row does not depend on where the one before it
    // ended.
    server->ShowPage(c.page);
    PressKey(c.key);
    EXPECT_EQ(server->currentPage, c.after);
    EXPECT_FALSE(scene.rt.app.quitRequested);
  }
}

TEST_F(BackKeys, BackPausesTheGameClockAndBackAgainResumesIt) {
  StartLevel();
  ASSERT_EQ(server->currentPage, pages::kField);
  EXPECT_EQ(scene.rt.time.timeScale, 1.0f);
  PressKey(GameKey::Back);
  // The clock stops once the bar's hide clip has played.
  scene.Step(20);
  EXPECT_EQ(scene.rt.time.timeScale, 0.0f);
  const double paused = scene.rt.time.time;
  scene.Step(30);
  // Thirty more frames leave the time exactly equal, which shows a stopped clock and not merely a
  // slow one.
  EXPECT_EQ(scene.rt.time.time, paused);
  PressKey(GameKey::Back);
  EXPECT_EQ(scene.rt.time.timeScale, 1.0f);
}

TEST_F(BackKeys, OnlyTheQuitQuestionQuits) {
  ASSERT_EQ(server->currentPage, pages::kLevelList);
  PressKey(GameKey::Back);
  ASSERT_EQ(server->currentPage, pages::kQuitAsk);
  EXPECT_FALSE(scene.rt.app.quitRequested);
  // The button is clicked directly, with no frame stepped, so the page change and the quit request
  // below must happen within the click itself.
  scene.rt.scene.Find("Stay")->GetComponent<engine::Button>()->Click();
  EXPECT_EQ(server->currentPage, pages::kLevelList);
  PressKey(GameKey::Back);
  scene.rt.scene.Find("QuitGame")->GetComponent<engine::Button>()->Click();
  EXPECT_TRUE(scene.rt.app.quitRequested);
}

TEST_F(BackKeys, WithNothingToQuitToBackStaysOnTheLevelList) {
  // Shown by the page staying put: with this switched off, Back does not even open the quit
  // question.
  scene.rt.scene.FindObjectOfType<content::BackKey>()->canQuit = false;
  PressKey(GameKey::Back);
  EXPECT_EQ(server->currentPage, pages::kLevelList);
}

TEST_F(BackKeys, GoingToTheBackgroundPausesALevelOnly) {
  // The flag is up for one stepped frame and is then lowered without a step, so the return to the
  // foreground is first seen by whatever the test steps next.
  auto background = [&] {
    scene.rt.input.NewFrame();
    scene.rt.input.SetInBackground(true);
    scene.rt.Step();
    scene.rt.input.NewFrame();
    scene.rt.input.SetInBackground(false);
  };
  background();
  EXPECT_EQ(server->currentPage, pages::kLevelList);
  StartLevel();
  background();
  EXPECT_EQ(server->currentPage, pages::kPause);
  // Coming back leaves it paused.
  scene.Step(5);
  EXPECT_EQ(server->currentPage, pages::kPause);
}

} // namespace
} // namespace chipfall
