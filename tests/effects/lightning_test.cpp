/*
 * Follows a bolt through its life in a small stepped world: it is copied from the catalogue's
 * template, bends between two objects, draws new bend offsets at its frequency, and fades and goes
 * once an end is lost. A test makes a World first, then a Bolt in it, since the catalogue and the
 * seeded random belong to the world's runtime. Tests that read the line's vertices step the world
 * beforehand. Where the bolt is expected to go, a Ref to its object is watched, not the raw
 * pointer.
 */
#include "effect_fixture.hpp"

#include "engine/render/animation.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/render_list.hpp"
#include "game/chips/effects/lightning.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace effectstest {
namespace {

using engine::Vec3;

constexpr engine::Color kBlue{0.2f, 0.4f, 1.0f, 1.0f};

// Compares each axis by itself, so a failure names the axis. The tolerance allows for float
// rounding in summed positions.
void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Two end objects and a bolt between them. The pointers are raw: after an end or the bolt has been
// removed from the scene, they must not be followed.
struct Bolt {
  explicit Bolt(World& w, Vec3 from = {0, 0, 0}, Vec3 to = {4, 0, 0}, int bend = 3)
      : start(w.Object("From", from)), end(w.Object("To", to)) {
    bolt = Lightning::CreateLightning(bend, start, end, kBlue);
  }
  // Needs a bolt that was made and still lives, as neither pointer is checked here.
  engine::LineRenderer& Line() const { return *bolt->Object().GetComponent<engine::LineRenderer>(); }
  engine::SceneObject* start;
  engine::SceneObject* end;
  Lightning* bolt;
};

TEST(Lightning, CreateLightningCopiesTheTemplateAndSetsItsFields) {
  World w;
  Bolt b(w);
  ASSERT_NE(b.bolt, nullptr);
  EXPECT_EQ(b.bolt->bend, 3);
  EXPECT_EQ(b.bolt->start.Get(), b.start);
  EXPECT_EQ(b.bolt->end.Get(), b.end);
  EXPECT_EQ(b.bolt->color, kBlue);
  EXPECT_FALSE(b.bolt->Object().IsTemplate());
  // The template itself keeps its defaults.
  engine::SceneObject* original = w.catalogue->content.at("Lightning").Get();
  // The test asked for 3 bend points, so a 2 here shows that the copy was changed and not the
  // template.
  EXPECT_EQ(original->GetComponent<Lightning>()->bend, 2);
  EXPECT_FALSE(original->GetComponent<Lightning>()->start);
}

TEST(Lightning, BendPointsSitEvenlyAlongTheLineWithinATenthOfItsLength) {
  World w;
  Bolt b(w, {1, 1, 0}, {1, 5, 0}); // length 4, upright
  w.Step();
  const engine::LineRenderer& line = b.Line();
  ASSERT_EQ(line.PositionCount(), 5);
  ASSERT_EQ(b.bolt->bendPoint.size(), 3u);
  EXPECT_EQ(line.startColor, kBlue);
  EXPECT_EQ(line.endColor, kBlue);
  EXPECT_EQ(line.sortingLayer, engine::kLayerEffects);
  EXPECT_FLOAT_EQ(b.bolt->distance, 4.0f);
  ExpectNear(line.positions[0], {1, 1, 0});
  ExpectNear(line.positions[4], {1, 5, 0});
  bool anyOffset = false;
  for (int k = 1; k <= 3; ++k) {
    // Three bend points cut the length of 4 into four equal parts, so the straight places are y =
    // 2, 3 and 4. The stored offset is added to that place.
    const Vec3 straight{1.0f, 1.0f + 4.0f * static_cast<float>(k) / 4.0f, 0.0f};
    const Vec3 offset = b.bolt->bendPoint[static_cast<size_t>(k - 1)];
    ExpectNear(line.positions[static_cast<size_t>(k)], straight + offset);
    // A tenth of the length 4 is 0.4, and the limit holds for x and y separately. The small extra
    // absorbs rounding.
    EXPECT_LE(std::abs(offset.x), 0.4f + 1e-5f);
    EXPECT_LE(std::abs(offset.y), 0.4f + 1e-5f);
    EXPECT_EQ(offset.z, 0.0f);
    // Offsets that are all zero would pass the limits above, so at least one has to differ from
    // zero.
    anyOffset = anyOffset || offset.x != 0.0f || offset.y != 0.0f;
  }
  EXPECT_TRUE(anyOffset) << "the bend points were never drawn";
}

TEST(Lightning, BendCountGivesTheVertexCount) {
  for (int bend : {0, 1, 3, 7}) {
    World w;
    Bolt b(w, {0, 0, 0}, {2, 2, 0}, bend);
    w.Step();
    // The vertices are the bend points and the two ends: 0 bends give 2 vertices, 7 give 9.
    EXPECT_EQ(b.Line().PositionCount(), bend + 2) << "bend " << bend;
    EXPECT_EQ(b.bolt->bendPoint.size(), static_cast<size_t>(bend));
  }
  // A negative count still leaves a straight bolt between the two ends.
  World w;
  Bolt b(w, {0, 0, 0}, {2, 0, 0}, -2);
  w.Step();
  // The sum bend + 2 would give 0 vertices for -2, so a negative count has to act as zero bends.
  ASSERT_EQ(b.Line().PositionCount(), 2);
  ExpectNear(b.Line().positions[1], {2, 0, 0});
}

// Runs a bolt for `seconds` and returns the times at which its bend points were
// re-drawn, checking on the way that the ends follow their objects every frame while the
// bend offsets stay put between re-draws.
std::vector<float> RedrawTimes(float frequency, float seconds, uint64_t seed = 5) {
  World w(seed);
  Bolt b(w);
  b.bolt->frequency = frequency;
  std::vector<float> times;
  // A change of lastTime is the sign of a re-draw. Starting from its value at creation makes the
  // first draw count as soon as it moves the stamp.
  float last = b.bolt->lastTime;
  std::vector<Vec3> offsets;
  for (int frame = 0; frame < World::FramesFor(seconds); ++frame) {
    // The end moves a little every frame, so a line that only followed its objects at a re-draw
    // would fail the check at the bottom of the loop.
    b.end->SetPosition({4.0f, 0.01f * static_cast<float>(frame), 0.0f});
    w.Step();
    if (b.bolt->lastTime != last) {
      last = b.bolt->lastTime;
      times.push_back(last);
      // On the first re-draw the stored list is still empty, so the bolt's three offsets differ
      // from it in any case. Later ones are compared with the draw before.
      EXPECT_NE(b.bolt->bendPoint, offsets) << "a re-draw kept the old offsets";
      offsets = b.bolt->bendPoint;
    } else {
      EXPECT_EQ(b.bolt->bendPoint, offsets) << "offsets changed without a re-draw";
    }
    ExpectNear(b.Line().positions.back(), b.end->Position());
  }
  return times;
}

TEST(Lightning, JitterFollowsFrequency) {
  struct Case {
    float frequency;
    float seconds;
  };
  for (const Case c : {Case{3.0f, 3.0f}, Case{10.0f, 2.0f}, Case{1.0f, 4.0f}, Case{60.0f, 1.0f}}) {
    SCOPED_TRACE(testing::Message() << "frequency " << c.frequency);
    const std::vector<float> times = RedrawTimes(c.frequency, c.seconds);
    // With fewer than two times there is no gap to measure, and the loop below would pass without
    // checking anything.
    ASSERT_GE(times.size(), 2u);
    const float period = 1.0f / c.frequency;
    const float frame = engine::Runtime::kFixedFrameTime;
    // Never sooner than the period, and at the first frame past it.
    for (size_t i = 1; i < times.size(); ++i) {
      const float gap = times[i] - times[i - 1];
      // The stamps are float times, hence the small tolerance on both limits.
      EXPECT_GT(gap, period - 1e-4f);
      EXPECT_LE(gap, period + frame + 1e-4f);
    }
    // So over the run: no more than one re-draw a period, no fewer than one a period
    // and a frame.
    const float count = static_cast<float>(times.size());
    // For frequency 3 over 3 seconds this allows 3 / (1/3) + 1 = 10 re-draws. The extra one covers
    // a draw at the very start of the run.
    EXPECT_LE(count, c.seconds / period + 1.0f);
    EXPECT_GE(count, c.seconds / (period + frame) - 1.0f);
  }
}

TEST(Lightning, SeededRunsJitterAlikeAndTwoBoltsJitterIndependently) {
  const auto offsets = [](uint64_t seed) {
    World w(seed);
    Bolt first(w);
    // With equal ends and the same moment of creation, only separate random draws can make the two
    // bolts differ.
    Bolt second(w); // same frame, same ends
    w.Step(25);     // past one re-draw
    // The pair holds copies of the offsets, because the world and its bolts end with this call.
    return std::pair{first.bolt->bendPoint, second.bolt->bendPoint};
  };
  const auto run1 = offsets(11);
  const auto run2 = offsets(11);
  EXPECT_EQ(run1, run2);
  EXPECT_NE(run1.first, run1.second);
  EXPECT_NE(offsets(12).first, run1.first);
}

TEST(Lightning, ABendChangedLaterReshapesTheBolt) {
  World w;
  Bolt b(w);
  w.Step();
  b.bolt->bend = 5;
  // A single step has to bring both the vertex list and the offset list to the new count, when it
  // grows to 5 and when it shrinks to 1.
  w.Step();
  EXPECT_EQ(b.Line().PositionCount(), 7);
  EXPECT_EQ(b.bolt->bendPoint.size(), 5u);
  b.bolt->bend = 1;
  w.Step();
  ASSERT_EQ(b.Line().PositionCount(), 3);
  // A lone bend point stands halfway along the length of 4, at x = 2, before its offset is added.
  EXPECT_NEAR(b.Line().positions[1].x, 2.0f + b.bolt->bendPoint[0].x, 1e-4f);
}

TEST(Lightning, AZeroFrequencyNeverJitters) {
  World w;
  Bolt b(w);
  b.bolt->frequency = 0.0f;
  w.Step(30);
  for (const Vec3& p : b.bolt->bendPoint)
    EXPECT_EQ(p, Vec3{});
  // With zero offsets the vertices stand on the straight line, and the third of five is its
  // middle.
  ExpectNear(b.Line().positions[2], {2, 0, 0});
}

TEST(Lightning, AGoneEndFreezesTheBoltFadesItAndRemovesIt) {
  World w;
  Bolt b(w);
  // The Ref reads as none once the object is gone, so it can be tested after the removal, when
  // b.bolt no longer can.
  engine::Ref<engine::SceneObject> boltObject = &b.bolt->Object();
  w.Step(2);
  // A copy of the vertices, taken while both ends are still there, to compare with the frozen
  // line.
  const std::vector<Vec3> before = b.Line().positions;

  w.rt.scene.Destroy(b.end); // gone at the end of this frame
  w.Step();
  ASSERT_TRUE(boltObject);
  EXPECT_FALSE(b.bolt->destroing) << "the end was still there during its last frame";

  w.Step(); // the end reads as none: the fade starts
  ASSERT_TRUE(boltObject);
  EXPECT_TRUE(b.bolt->destroing);
  auto* animation = boltObject->GetComponent<engine::Animation>();
  EXPECT_TRUE(animation->IsPlaying(Lightning::kFadeOutClip));

  // Frozen where it was, even when the other end moves on.
  b.start->SetPosition({-3, -3, 0});
  w.Step(2); // the clip's first pose is its start
  EXPECT_EQ(b.Line().positions.front(), before.front());
  EXPECT_EQ(b.Line().positions.back(), before.back());
  EXPECT_LT(b.Line().startWidth, 0.06f) << "the fade thins the bolt";

  int frames = 3; // fading since three frames
  // The limit of 600 frames lets a bolt that never goes fail the check below instead of hanging
  // the test.
  while (boltObject && frames < 600) {
    w.Step();
    ++frames;
  }
  EXPECT_FALSE(boltObject);
  ExpectGoneAfterItsClip(frames, content::kLightningFadeOutLength);
}

TEST(Lightning, AnInactiveStartAlsoEndsTheBolt) {
  World w;
  Bolt b(w);
  engine::Ref<engine::SceneObject> boltObject = &b.bolt->Object();
  w.Step();
  // The object still exists, so its Ref still holds: the bolt has to look at whether an end is
  // active too. One step is enough here, while a destroyed end lasts until its frame is over.
  b.start->SetActive(false);
  w.Step();
  EXPECT_TRUE(b.bolt->destroing);
  // The clip's length, the spare frame of FramesFor, and two more for the hand-over to the
  // removal.
  w.Step(World::FramesFor(content::kLightningFadeOutLength) + 2);
  EXPECT_FALSE(boltObject);
}

TEST(Lightning, FadeOutRunsOnlyOnce) {
  World w;
  Bolt b(w);
  auto* animation = b.bolt->Object().GetComponent<engine::Animation>();
  w.Step();
  w.rt.scene.Destroy(b.end);
  w.Step(4); // fading for a few frames; every update asks for the fade again
  const float t = animation->Time(Lightning::kFadeOutClip);
  EXPECT_GT(t, 0.0f) << "a later start restarted the clip";
  // No step lies between the two readings of the clip's time, so a difference could only come from
  // the routine started here.
  b.bolt->StartRoutine(b.bolt->FadeOut());
  EXPECT_FLOAT_EQ(animation->Time(Lightning::kFadeOutClip), t);
}

TEST(Lightning, WithoutCatalogueOrTemplateNothingIsMade) {
  {
    World w(5, /*templates=*/false);
    engine::LogCapture log(w.rt.log);
    // One object can serve as both ends, since no bolt comes of the call.
    auto* from = w.Object("From");
    EXPECT_EQ(Lightning::CreateLightning(3, from, from, kBlue), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Lightning"));
  }
  // The world above has ended with its block, so this runtime stands without any catalogue.
  engine::Runtime bare;
  auto* from = bare.scene.CreateObject("From");
  EXPECT_EQ(Lightning::CreateLightning(3, from, from, kBlue), nullptr);
  EXPECT_TRUE(bare.scene.FindObjectsOfType<Lightning>().empty());
}

TEST(Lightning, IsDrawnAsOneLineOnTheEffectsLayer) {
  World w;
  w.Object("Camera")->AddComponent<engine::Camera>();
  Bolt b(w, {-1, 0, 0}, {1, 0, 0});
  w.Step();
  engine::RenderList list;
  engine::BuildRenderList(w.rt.scene, 600, 600, list);
  ASSERT_EQ(list.Count(engine::DrawKind::Line), 1);
  const engine::DrawCommand& line = list.commands.back();
  EXPECT_EQ(line.kind, engine::DrawKind::Line);
  EXPECT_EQ(line.layer, engine::kLayerEffects);
  // Three bend points and two ends go into one command as a single strip, not as four separate
  // segments.
  EXPECT_EQ(line.points.size(), 5u);
}

} // namespace
} // namespace effectstest
