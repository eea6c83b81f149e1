/*
 * Drives the in-game counters, the score bar with its notches and stars, and the goal masks in a
 * stepped scene, then checks the text, sprite, fill or place they leave behind. Play values go
 * into the session through PlayWriterForTests; the components pick them up on a later step or when
 * their object is switched on. The current level is shared state: LevelProfile::main and
 * scene.profile name the same profile, so a change through one is seen through the other until
 * main is reset. Waiting times are counted in steps, sixty to a second.
 */
#include "engine/render/ui/graphic.hpp"
#include "engine/render/ui/rect_transform.hpp"
#include "game/board/jelly.hpp"
#include "game/ui/hud_counters.hpp"
#include "game/ui/score_bar.hpp"
#include "tests/support/play_writer.hpp"
#include "tests/support/test_scene.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace chipfall {
namespace {

using testsupport::TestScene;

// The game's scene with a current level (no board) and widgets to put counters on.
class Hud : public ::testing::Test {
protected:
  // Evenly spaced star scores keep the expected places and shares easy to work out: a score of 150
  // is half of the third star's 300.
  Hud() : scene(5) {
    scene.profile->level = 4;
    scene.profile->firstStarScore = 100;
    scene.profile->secondStarScore = 200;
    scene.profile->thirdStarScore = 300;
    LevelProfile::main = scene.profile;
    scene.Step();
  }

  // The Text goes on before the Counter because the object is already active: some counters write
  // as soon as they are added, and tests read the label without a step. The text member follows
  // the latest call, so a second call in one test loses the first label.
  template <class Counter> Counter* OnText(engine::SceneObject* parent = nullptr) {
    engine::SceneObject* o = scene.rt.scene.CreateObject("Counter", parent);
    text = o->AddComponent<engine::Text>();
    return o->AddComponent<Counter>();
  }
  // Switches the whole object, not just the component. Off and then on gives a counter its shown
  // moment again, which is when several of them read their values.
  void Show(engine::Component* c, bool shown) { c->Object().SetActive(shown); }

  TestScene scene;
  engine::Text* text = nullptr;
};

TEST_F(Hud, TheLevelLabelReadsTheLevelNumberWhenShown) {
  auto* counter = OnText<LevelCounter>();
  EXPECT_EQ(text->text, "等级 4");
  // This reaches the current level too, since main shares the profile; the label still keeps 4
  // because nothing has shown it again.
  scene.profile->level = 12;
  scene.Step();
  EXPECT_EQ(text->text, "等级 4") << "read only when shown";
  Show(counter, false);
  Show(counter, true);
  EXPECT_EQ(text->text, "等级 12");
  LevelProfile::main.reset();
  Show(counter, false);
  Show(counter, true);
  EXPECT_EQ(text->text, "") << "no current level";
}

TEST_F(Hud, MovesAreReadEveryFrame) {
  chipfall::PlayWriterForTests::SetMoves(*scene.session, 20);
  OnText<MoveCounter>();
  scene.Step();
  EXPECT_EQ(text->text, "20");
  // No hiding and showing in between, so the label can reach 19 only by a read during the step.
  chipfall::PlayWriterForTests::SetMoves(*scene.session, 19);
  scene.Step();
  EXPECT_EQ(text->text, "19");
}

TEST_F(Hud, TheWinningScoreIsTheFirstStarScore) {
  auto* counter = OnText<TargetScoreCounter>();
  EXPECT_EQ(text->text, "100");
  LevelProfile::main.reset();
  // A marker text tells a label left alone from one rewritten with the old 100 or emptied as the
  // level label is.
  text->text = "keep";
  Show(counter, false);
  Show(counter, true);
  EXPECT_EQ(text->text, "keep") << "left alone without a current level";
}

TEST_F(Hud, TimerFormat) {
  // Formatting needs no scene object, label or session, so a bare Timer will do.
  Timer timer;
  // Fractions of a second are cut, not rounded: 59.99 stays 00:59 and does not become 01:00.
  // Minutes are padded to two digits but not limited to them, so 6000 / 60 gives 100:00.
  const struct {
    float t;
    const char* text;
  } cases[] = {{100, "01:40"},    {9.95f, "00:09"}, {0, "00:00"},    {6000, "100:00"},
               {59.99f, "00:59"}, {60, "01:00"},    {3599, "59:59"}, {600.5f, "10:00"}};
  for (const auto& c : cases)
    EXPECT_EQ(timer.ToTimerFormat(c.t), c.text) << c.t;
  // Formatting also leaves its parts in min and sec: 100 is 1 * 60 + 40. The call is repeated
  // because the loop ended on 600.5, whose parts would still be there.
  timer.ToTimerFormat(100);
  EXPECT_EQ(timer.min, 1.0f);
  EXPECT_EQ(timer.sec, 40.0f);
}

TEST_F(Hud, TheTimerShowsTimeLeftAndNothingBelowZero) {
  chipfall::PlayWriterForTests::SetSeconds(*scene.session, 75.5f);
  OnText<Timer>();
  scene.Step();
  EXPECT_EQ(text->text, "01:15");
  // A time below zero is shown as zero, not as a negative clock.
  chipfall::PlayWriterForTests::SetSeconds(*scene.session, -3.0f);
  scene.Step();
  EXPECT_EQ(text->text, "00:00");
}

TEST_F(Hud, TheTimeWarningSoundsOnceASecondOverTheLastTenSeconds) {
  // The 120 steps cover two seconds, in which a running clock would pass ten. The expected silence
  // therefore also relies on the time left staying where SetSeconds put it in this scene.
  chipfall::PlayWriterForTests::SetSeconds(*scene.session, 10.05f);
  auto* timer = OnText<Timer>();
  scene.Step(120);
  EXPECT_EQ(scene.Sounds("TimeWarrning"), 0) << "10.05 s left is not yet the last ten";
  chipfall::PlayWriterForTests::SetSeconds(*scene.session, 10.0f);
  scene.Step(7); // the next look, a tenth of a second later
  EXPECT_EQ(scene.Sounds("TimeWarrning"), 1);
  // The time left still stands at 10, so the repeat comes from the timer's own one-second wait: 60
  // steps add one sound, the 120 after them two.
  scene.Step(60);
  EXPECT_EQ(scene.Sounds("TimeWarrning"), 2);
  scene.Step(120);
  EXPECT_EQ(scene.Sounds("TimeWarrning"), 4);
  // On scaled time: nothing while paused.
  scene.rt.time.timeScale = 0.0f;
  // Three seconds of steps, enough for three more sounds if the wait ran on unscaled time.
  scene.Step(180);
  EXPECT_EQ(scene.Sounds("TimeWarrning"), 4);
  scene.rt.time.timeScale = 1.0f;
  chipfall::PlayWriterForTests::SetSeconds(*scene.session, 0.0f);
  scene.Step(180);
  // An upper bound, not an exact count: one more sound may still come after the clock resumes, so
  // the total is 4 or 5.
  EXPECT_LE(scene.Sounds("TimeWarrning"), 5) << "ends once the time is out";
  // Taken only after the last possible sound, so the checks below hold whether that total was 4 or
  // 5.
  const int before = scene.Sounds("TimeWarrning");
  scene.Step(180);
  EXPECT_EQ(scene.Sounds("TimeWarrning"), before);
  // Hidden, it stops; shown again, it starts over.
  chipfall::PlayWriterForTests::SetSeconds(*scene.session, 5.0f);
  // Hidden before the next step, so the 5 seconds just set cannot sound a warning first.
  Show(timer, false);
  scene.Step(120);
  EXPECT_EQ(scene.Sounds("TimeWarrning"), before);
  Show(timer, true);
  // Two frames are enough because the first look comes right after showing, not a second later.
  scene.Step(2);
  EXPECT_EQ(scene.Sounds("TimeWarrning"), before + 1);
}

TEST_F(Hud, TheScoreCountsUpByAShareOfTheGapAndArrivesExactly) {
  auto* counter = OnText<ScoreCounter>();
  chipfall::PlayWriterForTests::SetScore(*scene.session, 100);
  int last = 0;
  int frames = 0;
  // The limit turns a counter that stalls into a failed check below instead of a test that never
  // ends.
  while (counter->current != 100 && frames < 2000) {
    scene.Step();
    ++frames;
    // The minimum of one matters near the end: a sixtieth of a gap of 30 is half a point, and a
    // step cut down to 0 would never arrive.
    EXPECT_GE(counter->current, last + 1) << "at least one a frame";
    EXPECT_LE(counter->current, 100) << "never past the score";
    EXPECT_EQ(text->text, std::to_string(counter->current));
    last = counter->current;
  }
  EXPECT_EQ(counter->current, 100);
  EXPECT_EQ(counter->target, 100);
  // The first step covers a sixtieth of the gap, rounded up.
  EXPECT_GT(frames, 30);
}

TEST_F(Hud, TheScoreCounterStartsAtTheScoreWhenShownAndFollowsItDown) {
  // The score is set before the counter exists, so current must already be 450 before the first
  // step, with no count up from 0.
  chipfall::PlayWriterForTests::SetScore(*scene.session, 450);
  auto* counter = OnText<ScoreCounter>();
  EXPECT_EQ(counter->current, 450);
  scene.Step();
  EXPECT_EQ(text->text, "450");
  // A new level sets the score back to 0 while the counter may still be shown; the
  // count must come down to it, not run away from it.
  chipfall::PlayWriterForTests::SetScore(*scene.session, 0);
  for (int i = 0; i < 2000 && counter->current != 0; ++i) {
    const int before = counter->current;
    scene.Step();
    // Strictly lower on each frame and never under 0: together these rule out a stall, a step the
    // wrong way and an overshoot.
    EXPECT_LT(counter->current, before);
    EXPECT_GE(counter->current, 0);
  }
  EXPECT_EQ(counter->current, 0);
}

TEST_F(Hud, TheScoreBarFillsToTheThirdStarScore) {
  engine::SceneObject* o = scene.rt.scene.CreateObject("Bar");
  auto* slider = o->AddComponent<engine::Slider>();
  chipfall::PlayWriterForTests::SetScore(*scene.session, 150);
  // Added after its Slider and after the score is set. One step later the fill is already 150 /
  // 300 = 0.5, so the bar starts at the score and does not creep up from empty.
  auto* bar = o->AddComponent<ScoreBar>();
  EXPECT_EQ(bar->max, 300);
  scene.Step();
  EXPECT_NEAR(slider->Value(), 0.5f, 1e-5f);
  chipfall::PlayWriterForTests::SetScore(*scene.session, 300);
  float last = slider->Value();
  for (int i = 0; i < 3000 && slider->Value() < 1.0f; ++i) {
    scene.Step();
    EXPECT_GE(slider->Value(), last);
    last = slider->Value();
  }
  EXPECT_EQ(slider->Value(), 1.0f);
  // Exact equality on purpose: the bar must land on 300, not stop a fraction short of it.
  EXPECT_EQ(bar->current, 300.0f);
  // Three times the maximum, a share of 3 that has to be held at 1.
  chipfall::PlayWriterForTests::SetScore(*scene.session, 900);
  scene.Step(600);
  EXPECT_EQ(slider->Value(), 1.0f) << "past the third star the bar stays full";
}

TEST_F(Hud, NotchesSitAtTheStarScoresAlongTheBar) {
  engine::SceneObject* bar = scene.rt.scene.CreateObject("Bar");
  // The bar is 300 wide and the third star is at 300 points, so one point is one unit of width.
  // Each expected x is 2 less than its star score: 100 gives 98.
  bar->AddComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {}, {300, 20});
  const StarType stars[] = {StarType::First, StarType::Second, StarType::Third};
  const float expected[] = {98, 198, 298};
  for (int i = 0; i < 3; ++i) {
    engine::SceneObject* o = scene.rt.scene.CreateObject("Notch", bar);
    // Kept off until star is set, because the notch takes its place when it is shown; the checks
    // follow with no step between.
    o->SetActive(false);
    auto* rect = o->AddComponent<engine::RectTransform>();
    rect->Place({0.0f, 0.5f}, {5, 7}, {4, 26});
    o->AddComponent<ScoreBarNotch>()->star = stars[i];
    o->SetActive(true);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.x, expected[i]);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.y, 7) << "the vertical place stays";
  }
}

TEST_F(Hud, StarsFillAtTheirScoreAndStayFullUntilShownAgain) {
  engine::SceneObject* o = scene.rt.scene.CreateObject("Star");
  auto* image = o->AddComponent<engine::Image>();
  auto full = std::make_shared<engine::Sprite>();
  auto empty = std::make_shared<engine::Sprite>();
  // Off while the sprites and the star type are filled in, so that showing the star finds them set
  // and can put up the empty sprite at once.
  o->SetActive(false);
  auto* star = o->AddComponent<ScoreStar>();
  star->fullStar = full;
  star->emptyStar = empty;
  star->starType = StarType::Second;
  o->SetActive(true);
  EXPECT_EQ(image->sprite, empty);
  chipfall::PlayWriterForTests::SetScore(*scene.session, 199);
  // A full second holds two half-second looks, so the star stays empty because 199 is one point
  // short, not because nobody looked.
  scene.Step(60);
  EXPECT_FALSE(star->filled);
  chipfall::PlayWriterForTests::SetScore(*scene.session, 200); // exactly the star score
  scene.Step(31);                                              // looked at every half second
  EXPECT_TRUE(star->filled);
  EXPECT_EQ(image->sprite, full);
  chipfall::PlayWriterForTests::SetScore(*scene.session, 0);
  scene.Step(60);
  EXPECT_EQ(image->sprite, full) << "a filled star stays filled";
  // The score is back at 0 here, so the star shown again has no reason to fill.
  o->SetActive(false);
  o->SetActive(true);
  EXPECT_FALSE(star->filled);
  EXPECT_EQ(image->sprite, empty);
}

TEST_F(Hud, AStarLooksAtTheScoreEveryHalfSecondEvenWhilePaused) {
  engine::SceneObject* o = scene.rt.scene.CreateObject("Star");
  auto* image = o->AddComponent<engine::Image>();
  auto* star = o->AddComponent<ScoreStar>();
  star->fullStar = std::make_shared<engine::Sprite>();
  star->starType = StarType::First;
  scene.Step();
  // The time of the star's latest look, kept to measure the wait until the look that fills it.
  const float looked = star->lastUpdate;
  chipfall::PlayWriterForTests::SetScore(*scene.session, 100);
  scene.rt.time.timeScale = 0.0f;
  int frames = 0;
  while (!star->filled && frames < 60) {
    scene.Step();
    ++frames;
  }
  EXPECT_TRUE(star->filled);
  EXPECT_EQ(image->sprite, star->fullStar);
  // Measured on the star's own stamps, with two frames of slack because a look can only fall on a
  // frame.
  EXPECT_NEAR(star->lastUpdate - looked, 0.5f, 1.0f / 30.0f);
}

TEST_F(Hud, TheJellyCountChangesAtMostEveryThreeTenthsOfASecond) {
  std::vector<engine::SceneObject*> jelly;
  // No board is needed: objects carrying a Jelly component are enough to be counted.
  for (int i = 0; i < 3; ++i) {
    jelly.push_back(scene.rt.scene.CreateObject("Jelly_" + std::to_string(i)));
    jelly.back()->AddComponent<Jelly>();
  }
  auto* counter = OnText<JellyCounter>();
  EXPECT_EQ(counter->count, 3) << "counted at once when shown";
  EXPECT_EQ(text->text, "3");
  scene.rt.scene.Destroy(jelly[0]);
  scene.rt.time.timeScale = 0.0f; // on unscaled time
  int frames = 0;
  while (counter->count == 3 && frames < 60) {
    scene.Step();
    ++frames;
  }
  EXPECT_EQ(counter->count, 2);
  EXPECT_EQ(text->text, "2");
  // Three tenths of a second are 18 frames; one frame either way allows for rounding in the
  // added-up time.
  EXPECT_GE(frames, 17);
  EXPECT_LE(frames, 19);
}

TEST_F(Hud, ModeMasksShowTheirChildrenOnlyForTheirGoals) {
  // Children show when the current goal is in the mask. An empty mask hides them, and so does
  // having no current level: the last row's mask does name the profile's goal, so only the missing
  // level can hide them there.
  const struct {
    bool hasProfile;
    FieldTarget target;
    std::vector<FieldTarget> mask;
    bool visible;
  } cases[] = {
      {true, FieldTarget::Timer, {FieldTarget::Score, FieldTarget::Jelly}, false},
      {true, FieldTarget::Jelly, {FieldTarget::Score, FieldTarget::Jelly}, true},
      {true, FieldTarget::Score, {}, false},
      {false, FieldTarget::Score, {FieldTarget::Score}, false},
  };
  for (const auto& c : cases) {
    scene.profile->target = c.target;
    if (c.hasProfile)
      LevelProfile::main = scene.profile;
    else
      LevelProfile::main.reset();
    engine::SceneObject* o = scene.rt.scene.CreateObject("Mask");
    o->SetActive(false);
    engine::SceneObject* a = scene.rt.scene.CreateObject("A", o);
    engine::SceneObject* b = scene.rt.scene.CreateObject("B", o);
    engine::SceneObject* grandchild = scene.rt.scene.CreateObject("C", b);
    // One child starts in the opposite state, so the mask has to change it and cannot pass by
    // leaving things as they are.
    a->SetActive(!c.visible);
    o->AddComponent<ModeMask>()->visibleMask = c.mask;
    o->SetActive(true);
    EXPECT_EQ(a->ActiveSelf(), c.visible);
    EXPECT_EQ(b->ActiveSelf(), c.visible);
    // ActiveSelf reads the object's own switch, which stays on even where its parent is hidden.
    EXPECT_TRUE(grandchild->ActiveSelf()) << "only direct children";
  }
}

} // namespace
} // namespace chipfall
