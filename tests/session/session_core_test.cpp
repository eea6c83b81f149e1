/*
 * Tests the session component on a bare runtime, with no board, goal or page. The tests raise
 * activity counters, write play values or assign bars, then call the session or step the runtime
 * and read the result. The counters are reached through ActivityCounters::Current() and the level
 * through the static LevelProfile::main, so both are shared state that a test has to set before
 * Reset reads it. Bars and menu music are handled in the first step, so whatever they need is set
 * up before rt.Step().
 */
#include "game/session/session_assistant.hpp"

#include "engine/runtime.hpp"
#include "game/audio/audio_assistant.hpp"
#include "game/level/level_profile.hpp"
#include "tests/support/play_writer.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

using chipfall::AudioAssistant;
using chipfall::LevelProfile;
using chipfall::SessionAssistant;
using engine::Runtime;
using engine::SceneObject;
using engine::Vec3;

// One row of the table: how many holds to take of each activity, and the answers the session must
// then give.
struct QuietCase {
  int animate, matching, gravity;
  bool canAnimate, canMatch, canGravity, canWait;
};

class SessionQuietTests : public ::testing::TestWithParam<QuietCase> {};

TEST_P(SessionQuietTests, ReadTheThreeCounters) {
  const QuietCase& c = GetParam();
  Runtime rt;
  auto* s = rt.scene.CreateObject("Session")->AddComponent<SessionAssistant>();
  // Keeps the holds until the test ends, so the counters are still raised when the questions are
  // asked. Declared after the runtime, the holds are destroyed before it.
  std::vector<chipfall::ActivityHold> holds;
  // Takes n separate holds of one kind; with n = 0 the counter stays untouched.
  auto raise = [&](chipfall::Activity kind, int n) {
    for (int i = 0; i < n; ++i)
      holds.push_back(chipfall::ActivityCounters::Current().Hold(kind));
  };
  raise(chipfall::Activity::Animate, c.animate);
  raise(chipfall::Activity::Matching, c.matching);
  raise(chipfall::Activity::Gravity, c.gravity);
  // The other fields must not matter.
  s->isPlaying = true;
  s->wait = true;
  s->eventCount = 5;
  EXPECT_EQ(s->CanIAnimate(), c.canAnimate);
  EXPECT_EQ(s->CanIMatch(), c.canMatch);
  EXPECT_EQ(s->CanIGravity(), c.canGravity);
  EXPECT_EQ(s->CanIWait(), c.canWait);
}

// The rows follow three rules. Animating and matching are each allowed while both other counters
// are 0, whatever their own count. Gravity is allowed whenever its own counter is above 0, even
// beside the others, as in 1, 1, 1, and otherwise only if the other two are 0, so 2, 2, 0 refuses
// all. Waiting needs all three at 0.
INSTANTIATE_TEST_SUITE_P(
    Table, SessionQuietTests,
    ::testing::Values(
        //        a  m  g   Animate Match  Gravity Wait
        QuietCase{0, 0, 0, true, true, true, true}, QuietCase{1, 0, 0, true, false, false, false},
        QuietCase{0, 1, 0, false, true, false, false}, QuietCase{0, 0, 1, false, false, true, false},
        QuietCase{1, 0, 2, false, false, true, false}, QuietCase{0, 3, 1, false, false, true, false},
        QuietCase{2, 2, 0, false, false, false, false}, QuietCase{1, 1, 1, false, false, true, false}));

class SessionCoreTest : public ::testing::Test {
protected:
  Runtime rt;
  SessionAssistant* session = nullptr;

  void SetUp() override { session = rt.scene.CreateObject("Session")->AddComponent<SessionAssistant>(); }
  // The profile is static and would outlive the fixture; left set, it would give a level to the
  // test that resets without one.
  void TearDown() override { LevelProfile::main.reset(); }
};

TEST_F(SessionCoreTest, CreationSetsMainAndInitialValues) {
  EXPECT_EQ(SessionAssistant::main.Get(), session);
  EXPECT_EQ(session->animate(), 0);
  EXPECT_EQ(session->matching(), 0);
  EXPECT_EQ(session->gravity(), 0);
  EXPECT_EQ(session->movesCount(), 0);
  EXPECT_EQ(session->timeLeft(), 0.0f);
  EXPECT_EQ(session->eventCount, 0);
  EXPECT_EQ(session->score(), 0);
  EXPECT_FALSE(session->isPlaying);
  EXPECT_FALSE(session->wait);
  EXPECT_EQ(SessionAssistant::scoreC, 10);
}

TEST_F(SessionCoreTest, ResetStartsTheSessionFromTheCurrentProfile) {
  auto profile = std::make_shared<LevelProfile>();
  profile->moveCount = 17;
  profile->duraction = 60;
  LevelProfile::main = profile;
  using chipfall::Activity;
  using chipfall::ActivityCounters;
  // Named holds, so that each can be released by hand after the reset.
  chipfall::ActivityHold swap = ActivityCounters::Current().Hold(Activity::Animate);
  chipfall::ActivityHold destruction = ActivityCounters::Current().Hold(Activity::Matching);
  chipfall::ActivityHold fall = ActivityCounters::Current().Hold(Activity::Gravity);
  session->eventCount = 9;
  chipfall::PlayWriterForTests::SetScore(*session, 1234);
  chipfall::PlayWriterForTests::SetMoves(*session, 1);
  // Differs from both 0 and the profile's 60, so finding 7.5 afterwards proves that Reset neither
  // cleared the time nor loaded it.
  chipfall::PlayWriterForTests::SetSeconds(*session, 7.5f);
  session->wait = true;
  session->GetMovementID();
  session->GetMovementID();

  SessionAssistant::Reset();

  EXPECT_EQ(session->animate(), 0);
  EXPECT_EQ(session->matching(), 0);
  EXPECT_EQ(session->gravity(), 0);
  // What was held before the reset lowers nothing after it.
  swap.Release();
  destruction.Release();
  fall.Release();
  // A late release that still counted would take a counter below 0 and show up in this sum.
  EXPECT_EQ(session->animate() + session->matching() + session->gravity(), 0);
  EXPECT_EQ(session->eventCount, 0);
  EXPECT_EQ(session->score(), 0);
  EXPECT_TRUE(session->isPlaying);
  EXPECT_EQ(session->movesCount(), 17);
  EXPECT_EQ(session->lastMovementId, 2) << "movement numbers are never reset";
  EXPECT_EQ(session->timeLeft(), 7.5f) << "time is set when play starts, not here";
  EXPECT_TRUE(session->CanIWait());
}

TEST_F(SessionCoreTest, ResetWithoutALevelHasNoMovesAndWithoutSessionDoesNothing) {
  // A value other than 0, so the 0 read below must come from Reset and not from creation.
  chipfall::PlayWriterForTests::SetMoves(*session, 8);
  SessionAssistant::Reset();
  EXPECT_EQ(session->movesCount(), 0);
  EXPECT_TRUE(session->isPlaying);

  // The step after Destroy comes before main is read; from then on the static reference is empty
  // although nobody cleared it by hand.
  rt.scene.Destroy(&session->Object());
  rt.Step();
  ASSERT_FALSE(SessionAssistant::main);
  SessionAssistant::Reset(); // nothing to reset; must not touch freed memory
}

TEST_F(SessionCoreTest, MovementIdsCountUpFromOneAcrossLevels) {
  EXPECT_EQ(session->GetMovementID(), 1);
  EXPECT_EQ(session->GetMovementID(), 2);
  LevelProfile::main = std::make_shared<LevelProfile>();
  SessionAssistant::Reset();
  EXPECT_EQ(session->GetMovementID(), 3);
  EXPECT_EQ(session->lastMovementId, 3);
}

TEST_F(SessionCoreTest, MatchingCounterRaisesTheEventStamp) {
  session->MatchingCounter();
  session->MatchingCounter();
  EXPECT_EQ(session->eventCount, 2);
  EXPECT_TRUE(session->CanIWait()) << "it touches no activity counter";
}

// The bars stand under a shifted parent, so that local and world positions differ.
class SessionVersionLayout : public ::testing::TestWithParam<const char*> {
protected:
  Runtime rt;
  SceneObject* bar = nullptr;
  SceneObject* left = nullptr;
  SceneObject* middle = nullptr;
  SceneObject* right = nullptr;

  // The parent is only shifted, so world is local plus (10, 20, 0): the left bar stands at (7, 21,
  // 0.5) and the right one at (13, 22, 0.25).
  void SetUp() override {
    bar = rt.scene.CreateObject("MenuBar");
    bar->SetPosition({10.0f, 20.0f, 0.0f});
    left = rt.scene.CreateObject("Left", bar);
    middle = rt.scene.CreateObject("Middle", bar);
    right = rt.scene.CreateObject("Right", bar);
    left->SetLocalPosition({-3.0f, 1.0f, 0.5f});
    middle->SetLocalPosition({0.0f, 1.5f, 0.0f});
    right->SetLocalPosition({3.0f, 2.0f, 0.25f});
  }

  // The bars are assigned after AddComponent, when the component already exists, so the layout can
  // only find them during the step that follows.
  SessionAssistant* StartSession(const std::string& version) {
    rt.app.version = version;
    auto* s = rt.scene.CreateObject("Session")->AddComponent<SessionAssistant>();
    s->mLeftBar = left;
    s->mMiddleBar = middle;
    s->mRightBar = right;
    rt.Step();
    return s;
  }
};

TEST_P(SessionVersionLayout, OtherVersionsLeaveTheBarsInPlace) {
  SessionAssistant* s = StartSession(GetParam());
  EXPECT_EQ(left->LocalPosition(), (Vec3{-3.0f, 1.0f, 0.5f}));
  EXPECT_EQ(middle->LocalPosition(), (Vec3{0.0f, 1.5f, 0.0f}));
  EXPECT_EQ(right->LocalPosition(), (Vec3{3.0f, 2.0f, 0.25f}));
  // Both outer places are recorded in world coordinates even when no bar moves.
  EXPECT_EQ(s->pos1, (Vec3{7.0f, 21.0f, 0.5f}));
  EXPECT_EQ(s->pos2, (Vec3{13.0f, 22.0f, 0.25f}));
}

// "1.0.10" begins with "1.0.1", so a comparison by prefix would wrongly move the bars.
INSTANTIATE_TEST_SUITE_P(Versions, SessionVersionLayout,
                         ::testing::Values("1.0.0", "1.0.3", "1.0.10", "", "0.1.0"));

// Run with TEST_F, so there is no parameter and the version is passed directly. Centring sets
// local x and z to 0 and keeps y: (3, 2, 0.25) becomes (0, 2, 0). The middle bar takes the right
// one's old place, which therefore has to be recorded before the right bar moves.
TEST_F(SessionVersionLayout, Version101CentresTheRightBarAndPutsTheMiddleWhereItWas) {
  SessionAssistant* s = StartSession("1.0.1");
  EXPECT_EQ(s->pos2, (Vec3{13.0f, 22.0f, 0.25f}));
  EXPECT_EQ(right->LocalPosition(), (Vec3{0.0f, 2.0f, 0.0f}));
  EXPECT_EQ(middle->Position(), (Vec3{13.0f, 22.0f, 0.25f}));
  EXPECT_EQ(left->LocalPosition(), (Vec3{-3.0f, 1.0f, 0.5f}));
}

// The right bar ends at the left one's old place, yet the middle bar still goes to where the right
// bar stood at first, not to where it ends.
TEST_F(SessionVersionLayout, Version102AlsoCentresTheLeftBarAndPutsTheRightWhereTheLeftWas) {
  SessionAssistant* s = StartSession("1.0.2");
  EXPECT_EQ(s->pos1, (Vec3{7.0f, 21.0f, 0.5f}));
  EXPECT_EQ(middle->Position(), (Vec3{13.0f, 22.0f, 0.25f}));
  EXPECT_EQ(left->LocalPosition(), (Vec3{0.0f, 1.0f, 0.0f}));
  EXPECT_EQ(right->Position(), (Vec3{7.0f, 21.0f, 0.5f}));
}

// Sets the bars by hand because StartSession would assign the right one too. Each move depends on
// its own bars: the left one is still centred.
TEST_F(SessionVersionLayout, MissingBarsAreSkipped) {
  rt.app.version = "1.0.2";
  auto* s = rt.scene.CreateObject("Session")->AddComponent<SessionAssistant>();
  s->mMiddleBar = middle;
  s->mLeftBar = left;
  rt.Step();
  EXPECT_EQ(middle->LocalPosition(), (Vec3{0.0f, 1.5f, 0.0f})) << "no right bar: nowhere to move the middle";
  EXPECT_EQ(left->LocalPosition(), (Vec3{0.0f, 1.0f, 0.0f}));
}

TEST(SessionStart, PlaysTheMenuMusicBeforeTheFirstFrame) {
  Runtime rt;
  auto menu = std::make_shared<engine::AudioClip>();
  menu->name = "menu-theme";
  // Silence is enough, since the test reads the list of played clips and not the sound.
  menu->samples.assign(441, 0.0f);
  SceneObject* audioObject = rt.scene.CreateObject("Audio");
  audioObject->AddComponent<engine::AudioSource>()->loop = true;
  audioObject->AddComponent<engine::AudioSource>();
  auto* audio = audioObject->AddComponent<AudioAssistant>(chipfall::AudioLibrary{menu, nullptr, {}});
  rt.scene.CreateObject("Session")->AddComponent<SessionAssistant>();
  EXPECT_TRUE(rt.audio.Played().empty());
  rt.Step();
  ASSERT_EQ(rt.audio.Played().size(), 1u);
  EXPECT_EQ(rt.audio.Played()[0].clip, "menu-theme");
  EXPECT_FALSE(rt.audio.Played()[0].oneShot);
  EXPECT_TRUE(audio->music->IsPlaying());
  rt.Step();
  EXPECT_EQ(rt.audio.Played().size(), 1u) << "only once, before the first frame";
}

TEST(SessionStart, WithoutAudioTheSessionStillStarts) {
  Runtime rt;
  rt.app.version = "1.0.1";
  // Opened before the session is created, so errors from creation and from the first step are both
  // counted.
  engine::LogCapture capture(rt.log);
  SceneObject* right = rt.scene.CreateObject("Right");
  right->SetPosition({4.0f, 1.0f, 2.0f});
  auto* s = rt.scene.CreateObject("Session")->AddComponent<SessionAssistant>();
  s->mRightBar = right;
  rt.Step();
  EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0);
  // Without a parent local and world positions agree, so (4, 1, 2) centres to (0, 1, 0): the
  // layout is done even with no audio object.
  EXPECT_EQ(right->LocalPosition(), (Vec3{0.0f, 1.0f, 0.0f}));
  EXPECT_TRUE(rt.audio.Played().empty());
}

} // namespace
