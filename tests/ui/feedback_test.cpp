/*
 * Checks what the window tells the player: the goal's wording, the goal pop-up at a fresh start,
 * the texts of the end pages and the move counter's warning colour. The wording test needs just a
 * level profile, while the others click level 1 in the full window scene and step frames so that
 * the interface catches up. They then set the session's score, moves or flags directly and read
 * the resulting texts, colours and visibility from the scene objects.
 */
#include "content/ui/interface.hpp"
#include "content/ui/level_list.hpp"
#include "engine/render/ui/graphic.hpp"
#include "game/board/jelly.hpp"
#include "game/text/language.hpp"
#include "game/ui/feedback.hpp"
#include "game/ui/hud_counters.hpp"
#include "game/ui/level_button.hpp"
#include "game/ui/page_names.hpp"
#include "game/ui/ui_server.hpp"
#include "tests/support/play_writer.hpp"
#include "tests/support/window_scene.hpp"

#include <gtest/gtest.h>

#include <string>

namespace chipfall {
namespace {

TEST(GoalText, EachGoalReadsInEachLanguage) {
  struct Case {
    FieldTarget target;
    const char* zh;
    const char* en;
  };
  const Case cases[] = {
      {FieldTarget::Score, "20 步内得到 200 分", "Reach 200 points in 20 moves"},
      {FieldTarget::Jelly, "20 步内清除所有果冻", "Clear all jelly in 20 moves"},
      {FieldTarget::Timer, "时间用完前得到 200 分", "Score 200 points before time runs out"},
  };
  for (const Case& c : cases) {
    LevelProfile profile;
    profile.target = c.target;
    // The same numbers serve all three goals, and each text takes what it needs: the jelly goal
    // shows the 20 moves without the 200 points, the timer goal the points without the moves.
    profile.firstStarScore = 200;
    profile.moveCount = 20;
    const GoalText goal = GoalOf(profile);
    EXPECT_EQ(FormatIn(Language::Chinese, goal.key, goal.values), c.zh);
    EXPECT_EQ(FormatIn(Language::English, goal.key, goal.values), c.en);
  }
}

// The window's pages on level 1 of the level list (a Score level).
class Feedback : public ::testing::Test {
protected:
  Feedback() : scene(4) {}
  // Looked up anew at each call and dereferenced unchecked, so the pop-up and its box must exist,
  // shown or not.
  engine::SceneObject& Popup() { return *scene.rt.scene.Find("GoalPopup")->FindChild("Box"); }
  std::string Text(engine::SceneObject* o) { return o->GetComponent<engine::Text>()->text; }

  testsupport::WindowScene scene;
};

TEST_F(Feedback, TheGoalShowsAtEachFreshStartForAMoment) {
  LevelButton::Find(1)->OnClick();
  scene.Step();
  ASSERT_TRUE(Popup().ActiveSelf());
  const GoalText goal = GoalOf(*LevelProfile::main);
  EXPECT_EQ(Text(Popup().FindChild("Goal")), Format(goal.key, goal.values));
  // Show and fade times are turned into frames at 60 a second. The cast drops any fraction, and
  // the two extra frames make up for that.
  scene.Step(static_cast<int>((GoalPopup::kShowSeconds + GoalPopup::kFadeSeconds) * 60) + 2);
  EXPECT_FALSE(Popup().ActiveSelf());

  // Play stopping and going on over a board with events (a shuffle does that): no pop-up.
  scene.session->isPlaying = false;
  // A count above zero marks the board as already played on, which is what separates resuming from
  // a fresh start.
  scene.session->eventCount = 5;
  scene.Step();
  scene.session->isPlaying = true;
  scene.Step();
  EXPECT_FALSE(Popup().ActiveSelf());
  // A restart builds a fresh board: shown again.
  scene.session->RestartLevel();
  scene.Step();
  EXPECT_TRUE(Popup().ActiveSelf());
}

TEST_F(Feedback, TheEndPagesSayWhatHappened) {
  LevelButton::Find(1)->OnClick();
  scene.Step();
  struct LoseCase {
    float share; // of the winning score
    TextKey says;
  };
  // The shares lie on either side of the point where the wording changes. With a first star at
  // 200, they would give scores of 60 and 170, both short of winning.
  for (const LoseCase c : {LoseCase{0.3f, TextKey::LoseTryAgain}, LoseCase{0.85f, TextKey::LoseClose}}) {
    chipfall::PlayWriterForTests::SetScore(
        *scene.session, static_cast<int>(c.share * static_cast<float>(LevelProfile::main->firstStarScore)));
    UIServer::main->ShowPage(pages::kYouLose);
    scene.Step();
    EXPECT_EQ(Text(scene.rt.scene.Find("YouLose")->FindChild("Box")->FindChild("Text")), Tr(c.says))
        << c.share;
    UIServer::main->ShowPage(pages::kField); // the page's hide clip ends, the panel goes
    scene.Step(30);
  }
  for (const bool best : {true, false}) {
    // Set before the page is shown. The false pass comes second, so it also proves that the text
    // left by the first pass is cleared.
    scene.session->newBest = best;
    UIServer::main->ShowPage(pages::kYouWin);
    scene.Step();
    EXPECT_EQ(Text(scene.rt.scene.Find("NewBest")), best ? Tr(TextKey::NewBest) : "") << best;
    UIServer::main->ShowPage(pages::kField); // the page's hide clip ends, the panel goes
    scene.Step(30);
  }
}

TEST_F(Feedback, TheLastFiveMovesWarm) {
  LevelButton::Find(1)->OnClick();
  scene.Step();
  auto* counter = scene.rt.scene.FindObjectsOfType<MoveCounter>().at(0);
  const engine::Text* text = counter->label.Get();
  // The values straddle both ends of the warm range: 6 is still calm, 5 and 1 are warm, and 0 is
  // calm again because no move is left to warn about.
  for (const int moves : {6, 5, 1, 0}) {
    chipfall::PlayWriterForTests::SetMoves(*scene.session, moves);
    scene.Step();
    const bool warm = moves >= 1 && moves <= MoveCounter::kLowMoves;
    // Comparing the green channel is enough as long as the calm and warning colours differ in it.
    EXPECT_EQ(text->color.g, warm ? MoveCounter::kWarning.g : counter->calmColor.g) << moves;
  }
}

} // namespace
} // namespace chipfall
