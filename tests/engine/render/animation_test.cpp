/*
 * Checks clip playback through what it does to a scene object: tests build small clips with linear
 * tracks, play or sample them, step the runtime by chosen times and read back the scale, position
 * or alpha. A clip applies its first pose when Play is called but does not advance in the first
 * Step after that, so the expected times count one step fewer than were run. Events are observed
 * through a component that records the messages it receives.
 */
#include "engine/render/animation.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/runtime.hpp"

#include <gtest/gtest.h>

#include <memory>

using namespace engine;

namespace {

// The scale runs from 0 to 2 over the length, so a test can read the clip's time off the scale:
// with length 0.5, time 0.1 gives 0.4.
AnimationClipPtr ScaleClip(std::string name, WrapMode mode, float length = 1.0f) {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = std::move(name);
  clip->length = length;
  clip->wrapMode = mode;
  clip->AddTrack(AnimProperty::LocalScale).Key(0.0f, Vec3{0, 0, 0}).Key(length, Vec3{2, 2, 2});
  return clip;
}

struct Rig {
  Runtime rt;
  SceneObject* object = nullptr;
  Animation* anim = nullptr;
  // AddComponent enables the component before it has a clip, so nothing starts here. With
  // automatic play off as well, playback begins only when a test asks for it.
  Rig() {
    object = rt.scene.CreateObject("Chip");
    anim = object->AddComponent<Animation>();
    anim->playAutomatically = false;
  }
  // One axis is enough, because the scale tracks used with the rig keep x, y and z equal.
  float Scale() const { return object->LocalScale().x; }
};

struct WrapCase {
  WrapMode mode;
  float time;
  float expected; // scale = 2 × wrapped time
};

class ClipSampling : public ::testing::TestWithParam<WrapCase> {};

TEST_P(ClipSampling, SampleAtTimeHonoursWrapMode) {
  const WrapCase c = GetParam();
  Rig r;
  r.anim->AddClip(ScaleClip("Clip", c.mode));
  r.anim->Sample("Clip", c.time);
  EXPECT_NEAR(r.Scale(), c.expected, 1e-4f);
  EXPECT_FALSE(r.anim->IsPlaying()); // sampling never starts playback
}

// Once clamps at both ends: 3.0 reads as 1 and -1.0 as 0. Loop keeps the remainder, so 2.75 reads
// as 0.75, scale 1.5. PingPong runs back on every second pass: 1.25 reads as 0.75, and 2.5 is
// forward again at 0.5. ClampForever holds the end.
INSTANTIATE_TEST_SUITE_P(
    Modes, ClipSampling,
    ::testing::Values(WrapCase{WrapMode::Once, 0.25f, 0.5f}, WrapCase{WrapMode::Once, 3.0f, 2.0f},
                      WrapCase{WrapMode::Once, -1.0f, 0.0f}, WrapCase{WrapMode::Loop, 1.25f, 0.5f},
                      WrapCase{WrapMode::Loop, 2.75f, 1.5f}, WrapCase{WrapMode::PingPong, 1.25f, 1.5f},
                      WrapCase{WrapMode::PingPong, 2.5f, 1.0f},
                      WrapCase{WrapMode::ClampForever, 9.0f, 2.0f}));

TEST(AnimationPlayback, OnceClipRunsToItsEndThenStops) {
  Rig r;
  r.anim->AddClip(ScaleClip("Minimizing", WrapMode::Once, 0.5f));
  ASSERT_TRUE(r.anim->Play("Minimizing"));
  EXPECT_TRUE(r.anim->IsPlaying("Minimizing"));
  EXPECT_NEAR(r.Scale(), 0.0f, 1e-5f); // pose at 0 applied at once
  r.rt.Step(0.1f);                     // the frame it started in does not advance
  EXPECT_NEAR(r.Scale(), 0.0f, 1e-5f);
  r.rt.Step(0.1f);
  EXPECT_NEAR(r.Scale(), 0.4f, 1e-4f);
  // These three steps bring the time to 0.4, short of the length 0.5; the next one reaches the end
  // and stops the clip.
  for (int i = 0; i < 3; ++i)
    r.rt.Step(0.1f);
  EXPECT_TRUE(r.anim->IsPlaying());
  r.rt.Step(0.1f);
  EXPECT_FALSE(r.anim->IsPlaying());
  EXPECT_NEAR(r.Scale(), 2.0f, 1e-4f); // the last pose stays
  EXPECT_FALSE(r.anim->Play("Unknown"));
}

TEST(AnimationPlayback, LoopCycleTimeAndRestartToZero) {
  Rig r;
  r.anim->AddClip(ScaleClip("Flashing", WrapMode::Loop, 0.6f));
  r.anim->Play("Flashing");
  r.rt.Step(0.1f);
  // Eight advancing steps give 0.8. Time keeps counting across loops, while CycleTime takes off
  // the full pass of 0.6 and leaves 0.2; NormalizedTime is that remainder as a share of the
  // length.
  for (int i = 0; i < 8; ++i)
    r.rt.Step(0.1f);
  EXPECT_NEAR(r.anim->Time("Flashing"), 0.8f, 1e-4f);
  EXPECT_NEAR(r.anim->CycleTime("Flashing"), 0.2f, 1e-4f);
  EXPECT_NEAR(r.anim->NormalizedTime("Flashing"), 0.2f / 0.6f, 1e-4f);
  // Playing a clip that already plays does not rewind it.
  r.anim->Play("Flashing");
  EXPECT_NEAR(r.anim->Time("Flashing"), 0.8f, 1e-4f);
  // Setting time 0, one frame, then stop: the clip ends on its rest pose.
  r.anim->SetTime("Flashing", 0.0f);
  // A step of zero length runs a frame without moving the time on, so the pose is the one at
  // exactly 0.
  r.rt.Step(0.0f);
  EXPECT_NEAR(r.Scale(), 0.0f, 1e-5f);
  r.anim->Stop("Flashing");
  EXPECT_FALSE(r.anim->IsPlaying("Flashing"));
  EXPECT_FLOAT_EQ(r.anim->Time("Flashing"), 0.0f);
}

TEST(AnimationPlayback, PlayStopsTheOtherClips) {
  Rig r;
  r.anim->AddClip(ScaleClip("A", WrapMode::Loop));
  r.anim->AddClip(ScaleClip("B", WrapMode::Loop));
  EXPECT_EQ(r.anim->DefaultClip()->name, "A");
  // Play without a name starts the default clip, which is the first one added.
  r.anim->Play();
  EXPECT_TRUE(r.anim->IsPlaying("A"));
  r.anim->Play("B");
  EXPECT_FALSE(r.anim->IsPlaying("A"));
  EXPECT_TRUE(r.anim->IsPlaying("B"));
  r.anim->Stop();
  EXPECT_FALSE(r.anim->IsPlaying());
}

// Both clips hold a constant scale, 1 and 3, so the result shows the blend weights alone, whatever
// the clip times are.
TEST(AnimationPlayback, CrossFadeBlendsThenStopsTheOldClip) {
  Rig r;
  auto low = std::make_shared<AnimationClip>();
  low->name = "Low";
  low->wrapMode = WrapMode::Loop;
  low->AddTrack(AnimProperty::LocalScale).Key(0.0f, Vec3{1, 1, 1}).Key(1.0f, Vec3{1, 1, 1});
  auto high = std::make_shared<AnimationClip>();
  high->name = "High";
  high->wrapMode = WrapMode::Loop;
  high->AddTrack(AnimProperty::LocalScale).Key(0.0f, Vec3{3, 3, 3}).Key(1.0f, Vec3{3, 3, 3});
  r.anim->AddClip(low);
  r.anim->AddClip(high);
  r.anim->Play("Low");
  r.rt.Step(0.05f);
  r.anim->CrossFade("High", 0.2f);
  EXPECT_TRUE(r.anim->IsPlaying("Low"));
  EXPECT_TRUE(r.anim->IsPlaying("High"));
  // The fade counts the first step after CrossFade: 0.1 of 0.2 gives 0.5 × 1 + 0.5 × 3 = 2. The
  // next step completes it, and only then does Low stop.
  r.rt.Step(0.1f); // halfway: weights 0.5 / 0.5
  EXPECT_NEAR(r.Scale(), 2.0f, 1e-3f);
  EXPECT_TRUE(r.anim->IsPlaying("Low"));
  r.rt.Step(0.1f);
  EXPECT_NEAR(r.Scale(), 3.0f, 1e-3f);
  EXPECT_FALSE(r.anim->IsPlaying("Low"));
  EXPECT_TRUE(r.anim->IsPlaying("High"));
  // With nothing playing a cross-fade is a plain Play.
  r.anim->Stop();
  // The scale is right without a Step, since the pose is applied at once and at full weight.
  r.anim->CrossFade("Low", 0.2f);
  EXPECT_NEAR(r.Scale(), 1.0f, 1e-4f);
}

class EventSink : public ComponentOf<EventSink> {
public:
  std::vector<std::string> calls;
  // The cast throws std::bad_any_cast unless the argument holds a std::string, so this also checks
  // the type in which an event delivers its text.
  void PlayAnimation(const MessageArg& arg) { calls.push_back(std::any_cast<std::string>(arg)); }
  const OperationTable* Operations() const override {
    // Static because the caller gets a pointer to the table, which must outlive the call.
    static const OperationTable table =
        engine::Operations<EventSink>().On("PlayAnimation", &EventSink::PlayAnimation);
    return &table;
  }
};

// An event at time t is due at t, t + 0.5, t + 1.0 and so on. The first step fires "start" without
// advancing; the second begins at 0 again but must not repeat it.
TEST(AnimationPlayback, EventsFireOncePerPassIncludingLoopsAndTimeZero) {
  Rig r;
  auto* sink = r.object->AddComponent<EventSink>();
  auto clip = std::make_shared<AnimationClip>(*ScaleClip("Loop", WrapMode::Loop, 0.5f));
  clip->AddEvent(0.0f, "PlayAnimation", "start");
  clip->AddEvent(0.3f, "PlayAnimation", "mid");
  r.anim->AddClip(clip);
  r.anim->Play("Loop");
  r.rt.Step(0.2f); // fresh: covers time 0
  EXPECT_EQ(sink->calls, (std::vector<std::string>{"start"}));
  r.rt.Step(0.2f); // 0.2
  r.rt.Step(0.2f); // 0.4: passes 0.3
  EXPECT_EQ(sink->calls, (std::vector<std::string>{"start", "mid"}));
  r.rt.Step(0.25f); // 0.65: passes 0.5 (start)
  r.rt.Step(0.25f); // 0.9: passes 0.8 (mid)
  EXPECT_EQ(sink->calls, (std::vector<std::string>{"start", "mid", "start", "mid"}));
}

TEST(AnimationPlayback, ColourTrackAndUnscaledTimeWhilePaused) {
  Rig r;
  auto* sr = r.object->AddComponent<SpriteRenderer>();
  auto clip = std::make_shared<AnimationClip>();
  clip->name = "Show";
  clip->length = 1.0f;
  clip->AddTrack(AnimProperty::Alpha).Key(0.0f, 0.0f).Key(1.0f, 1.0f);
  r.anim->AddClip(clip);
  r.anim->useUnscaledTime = true;
  // Scaled time now stands still, so only a clip on unscaled time can move. Of the two steps that
  // follow, the second advances it, to alpha 0.25.
  r.rt.time.timeScale = 0.0f;
  r.anim->Play("Show");
  r.rt.Step(0.25f);
  r.rt.Step(0.25f);
  EXPECT_NEAR(sr->color.a, 0.25f, 1e-4f);
  r.anim->useUnscaledTime = false;
  r.rt.Step(0.25f);
  EXPECT_NEAR(sr->color.a, 0.25f, 1e-4f); // scaled time stands still
}

TEST(AnimationPlayback, DefaultClipPlaysWhenEnabledAndTracksReachChildren) {
  Runtime rt;
  auto* root = rt.scene.CreateObject("Bubble");
  auto* label = rt.scene.CreateObject("Label", root);
  auto clip = std::make_shared<AnimationClip>();
  clip->name = "Rise";
  clip->length = 0.5f;
  clip->AddTrack(AnimProperty::LocalPosition, "Label").Key(0.0f, Vec3{0, 0, 0}).Key(0.5f, Vec3{0, 1, 0});
  auto* anim = root->AddComponent<Animation>();
  anim->AddClip(clip);
  EXPECT_FALSE(anim->IsPlaying()); // added after enabling: plays on the next enable
  // Switching the object off and on enables the component again, this time with a default clip to
  // play.
  root->SetActive(false);
  root->SetActive(true);
  EXPECT_TRUE(anim->IsPlaying("Rise"));
  rt.Step(0.25f);
  rt.Step(0.25f);
  // The track names the child, so at time 0.25 of 0.5 the label is halfway up while the root,
  // which carries the Animation, stays put.
  EXPECT_NEAR(label->LocalPosition().y, 0.5f, 1e-4f);
  EXPECT_FLOAT_EQ(root->LocalPosition().y, 0.0f);
}

// The copy has its clip by the time it is enabled, so it plays at once, unlike a component that
// gets its clip afterwards. The template itself stays idle.
TEST(AnimationPlayback, ClonedFromTemplatePlaysItsDefaultClip) {
  Runtime rt;
  auto* tmpl = rt.scene.CreateTemplate("Effect");
  auto* anim = tmpl->AddComponent<Animation>();
  anim->AddClip(ScaleClip("Pop", WrapMode::Once, 0.2f));
  auto* copy = rt.scene.Instantiate(*tmpl);
  auto* copied = copy->GetComponent<Animation>();
  ASSERT_NE(copied, nullptr);
  EXPECT_TRUE(copied->IsPlaying("Pop"));
  EXPECT_FALSE(anim->IsPlaying());
}

} // namespace
