/*
 * Covers what happens around the end of a level: the name in the bar, playing again, and quitting
 * to a list that must respond while the board is still moving off. Levels start either from a
 * small profile carrying a file name or from the list's first button. Input is fed by hand, so
 * frames go through the fixture's own Step, which opens an input frame before running the scene.
 */
#include "content/ui/level_autostart.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/ui/button.hpp"
#include "engine/render/ui/event_system.hpp"
#include "engine/render/ui/graphic.hpp"
#include "engine/render/ui/rect_transform.hpp"
#include "game/board/field_assistant.hpp"
#include "game/board/slot.hpp"
#include "game/level/level_profile.hpp"
#include "game/session/session_assistant.hpp"
#include "game/ui/field_camera.hpp"
#include "game/ui/level_button.hpp"
#include "game/ui/page_names.hpp"
#include "game/ui/ui_server.hpp"
#include "tests/support/window_scene.hpp"

#include <gtest/gtest.h>

#include <string>

namespace chipfall {
namespace {

// The window's pages at a phone's size, the level list of content/levels.
class LeavingALevel : public ::testing::Test {
protected:
  LeavingALevel() : scene(5) { scene.rt.input.SetScreenSize(540, 960); }
  // NewFrame comes before every scene step, so a press or release counts as new in one frame only
  // and is not seen again in the next.
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      scene.rt.input.NewFrame();
      scene.rt.Step();
    }
  }
  // A tiny level of its own, played from its file as `chipfall play FILE` does.
  void PlayFromFile(const std::string& fileName) {
    LevelProfile level;
    level.width = 4;
    level.height = 4;
    level.chipCount = 4;
    level.moveCount = 3;
    // The level has no number from the list; the file name is what the bar's label is made from.
    level.fileName = fileName;
    content::StartLevelOnFirstFrame(scene.rt.scene, level, 0);
    // The level starts on the first frame, not in the call above, so nothing can be checked before
    // stepping.
    Step(60);
  }
  // The fallback text keeps a missing label apart from an empty one and shows up in the failure
  // message.
  std::string BarText() const {
    const engine::SceneObject* label = scene.rt.scene.Find("Level");
    const auto* text = label ? label->GetComponent<engine::Text>() : nullptr;
    return text ? text->text : "(no label)";
  }
  engine::Vec2 CentreOf(const engine::SceneObject& object) const {
    return object.GetComponent<engine::RectTransform>()->ScreenRectangle().Center();
  }
  std::string Page() const { return UIServer::main->currentPage; }

  testsupport::WindowScene scene;
};

TEST_F(LeavingALevel, ALevelFromItsFileIsNamedInTheBarAndPlaysAgain) {
  PlayFromFile("tiny-board.json");
  ASSERT_EQ(Page(), pages::kField);
  EXPECT_EQ(BarText(), "tiny-board");
  UIServer::main->ShowPage(pages::kYouWin);
  Step(30);
  // A Ref turns false once its object is destroyed. A plain pointer could not show that the board
  // was replaced, and reading through it afterwards would be invalid.
  const engine::Ref<Slot> oldCell(FieldAssistant::main->GetSlot(0, 0));
  ASSERT_TRUE(oldCell);
  SessionAssistant::main->RestartLevel(); // "Again"
  Step(5);
  EXPECT_EQ(Page(), pages::kField);
  EXPECT_FALSE(oldCell) << "a new board";
  EXPECT_TRUE(FieldAssistant::main->GetSlot(0, 0));
  EXPECT_EQ(LevelProfile::main->fileName, "tiny-board.json");
  EXPECT_EQ(BarText(), "tiny-board");
}

// The bar's label holds the name, however long: cut and set smaller, never past its edges.
TEST_F(LeavingALevel, ALongFileNameIsCutToFitTheBar) {
  PlayFromFile("a-level-with-a-rather-long-name.json");
  // 17 characters of the name and three dots make 20; the extension is gone before the cut.
  EXPECT_EQ(BarText(), "a-level-with-a-ra...");
  const engine::SceneObject* label = scene.rt.scene.Find("Level");
  const float width = label->GetComponent<engine::RectTransform>()->RectSize().x;
  const auto* text = label->GetComponent<engine::Text>();
  // Estimates a character at 0.6 of the font size, so 20 characters take 12 times the font size.
  // The extra thousandth absorbs float rounding.
  EXPECT_LE(0.6f * text->fontSize * static_cast<float>(text->text.size()), width * 1.001f);
  EXPECT_LT(text->fontSize, 24.0f);
}

TEST_F(LeavingALevel, AListLevelKeepsItsNumberInTheBar) {
  LevelButton::Find(1)->LoadLevel();
  Step(5);
  EXPECT_EQ(BarText(), "等级 1");
}

// After Quit the level list is there at once and takes a press while the board moves
// away; a level started then is framed, not moved away by the quit's move.
TEST_F(LeavingALevel, TheListAnswersAtOnceAfterQuit) {
  LevelButton::Find(1)->LoadLevel();
  Step(60);
  SessionAssistant::main->Quit();
  // Just two frames, so the camera is still on its way when the list is tried.
  Step(2);
  EXPECT_EQ(Page(), pages::kLevelList);
  LevelButton* first = LevelButton::Find(1);
  ASSERT_TRUE(first);
  const engine::Vec2 at = CentreOf(first->Object());
  // The button must be the topmost hit at its own centre; anything still lying over the list would
  // take the press instead.
  EXPECT_EQ(engine::EventSystem::ButtonAt(at), first->Object().GetComponent<engine::Button>());
  const engine::Vec3 camera = FieldCamera::main->Object().Position();
  EXPECT_NE(camera.y, FieldCamera::kMenuPosition.y) << "the board is still moving away";

  // Press and release go in separate frames, with the pointer moved first so that the press lands
  // on the button. The fixture's Step cannot be used, because the events belong between NewFrame
  // and the scene's step.
  scene.rt.input.NewFrame();
  scene.rt.input.MouseMove(at);
  scene.rt.input.MouseButton(0, true);
  scene.rt.Step();
  scene.rt.input.NewFrame();
  scene.rt.input.MouseButton(0, false);
  scene.rt.Step();
  // Three seconds give the quit's move time to do its harm if it were still running: clearing the
  // new board or pulling the camera back to the menu.
  Step(180);
  EXPECT_EQ(Page(), pages::kField);
  EXPECT_GT(FieldAssistant::width(), 0) << "the board the press built stays";
  const engine::Vec3 framed = FieldCamera::main->Object().Position();
  EXPECT_FLOAT_EQ(framed.y, FieldCamera::kFieldPosition.y);
}

} // namespace
} // namespace chipfall
