/*
 * Checks the eight board directions with their helper functions, and the WaitFor routine that
 * waits until a condition has held for longer than a delay. The direction tests compare offsets,
 * mirrors, parts, names and list order with fixed tables. The waiting tests run a real engine
 * runtime frame by frame: each frame that asks the condition adds the scaled frame time on true
 * and clears the sum on false, and the routine ends in the frame after the sum passes the delay.
 */
#include "engine/runtime.hpp"
#include "game/level/side.hpp"
#include "game/level/utils.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using chipfall::Side;
using chipfall::Utils;

// Each row gives a side's number, its step on a board whose y grows upwards, its opposite, and its
// horizontal and vertical parts. A straight side has Null for the part it lacks.
TEST(Side, TableOfOffsetsMirrorsAndParts) {
  struct Row {
    Side side;
    int value, x, y;
    Side mirror, horizontal, vertical;
  };
  const Row rows[] = {
      {Side::Null, 0, 0, 0, Side::Null, Side::Null, Side::Null},
      {Side::Top, 1, 0, 1, Side::Bottom, Side::Null, Side::Top},
      {Side::Bottom, 2, 0, -1, Side::Top, Side::Null, Side::Bottom},
      {Side::Right, 3, 1, 0, Side::Left, Side::Right, Side::Null},
      {Side::Left, 4, -1, 0, Side::Right, Side::Left, Side::Null},
      {Side::TopRight, 5, 1, 1, Side::BottomLeft, Side::Right, Side::Top},
      {Side::TopLeft, 6, -1, 1, Side::BottomRight, Side::Left, Side::Top},
      {Side::BottomRight, 7, 1, -1, Side::TopLeft, Side::Right, Side::Bottom},
      {Side::BottomLeft, 8, -1, -1, Side::TopRight, Side::Left, Side::Bottom},
  };
  static_assert(sizeof(Side) == 4);
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(chipfall::SideName(r.side)));
    EXPECT_EQ(static_cast<int>(r.side), r.value);
    EXPECT_EQ(Utils::SideOffsetX(r.side), r.x);
    EXPECT_EQ(Utils::SideOffsetY(r.side), r.y);
    EXPECT_EQ(Utils::MirrorSide(r.side), r.mirror);
    // Mirroring twice must return the start, which fails if two sides share one mirror.
    EXPECT_EQ(Utils::MirrorSide(Utils::MirrorSide(r.side)), r.side);
    EXPECT_EQ(Utils::SideHorizontal(r.side), r.horizontal);
    EXPECT_EQ(Utils::SideVertical(r.side), r.vertical);
    // The parts add up to the whole step.
    EXPECT_EQ(Utils::SideOffsetX(Utils::SideHorizontal(r.side)), r.x);
    EXPECT_EQ(Utils::SideOffsetY(Utils::SideVertical(r.side)), r.y);
  }
}

// The values -1 and 9 lie just outside the valid 0 to 8. A bad cast must act as Null, with no
// step, rather than read past a table.
TEST(Side, ValuesOutsideTheEnumAreNull) {
  for (int v : {-1, 9, 100}) {
    const auto s = static_cast<Side>(v);
    EXPECT_EQ(Utils::MirrorSide(s), Side::Null) << v;
    EXPECT_EQ(Utils::SideOffsetX(s), 0) << v;
    EXPECT_EQ(Utils::SideOffsetY(s), 0) << v;
    EXPECT_EQ(Utils::SideHorizontal(s), Side::Null) << v;
    EXPECT_EQ(Utils::SideVertical(s), Side::Null) << v;
    EXPECT_EQ(chipfall::SideName(s), "Null") << v;
  }
}

// The order is part of the contract for code that walks these lists. It is not the enum order:
// TopLeft (6) comes before TopRight (5).
TEST(Side, ListsKeepTheirOrder) {
  const std::vector<Side> all(Utils::allSides.begin(), Utils::allSides.end());
  EXPECT_EQ(all, (std::vector<Side>{Side::Top, Side::Bottom, Side::Right, Side::Left, Side::TopLeft,
                                    Side::TopRight, Side::BottomRight, Side::BottomLeft}));
  const std::vector<Side> straight(Utils::straightSides.begin(), Utils::straightSides.end());
  EXPECT_EQ(straight, (std::vector<Side>{Side::Top, Side::Bottom, Side::Right, Side::Left}));
}

// Every enumerator, Null included, survives the trip to a name and back. Parsing needs the exact
// spelling, so a different case or a trailing space gives no value.
TEST(Side, NamesParseBack) {
  for (int v = 0; v <= 8; v++) {
    const auto s = static_cast<Side>(v);
    EXPECT_EQ(chipfall::SideFromName(chipfall::SideName(s)), s) << v;
  }
  EXPECT_EQ(chipfall::SideName(Side::TopLeft), "TopLeft");
  EXPECT_EQ(chipfall::SideFromName("Left"), Side::Left);
  EXPECT_FALSE(chipfall::SideFromName("top").has_value());
  EXPECT_FALSE(chipfall::SideFromName("").has_value());
  EXPECT_FALSE(chipfall::SideFromName("Top ").has_value());
}

namespace {

// An empty component, needed only because routines are started on one.
class Host : public engine::ComponentOf<Host> {};

// The runtime is declared before host because host's initialiser creates its object in the
// runtime's scene.
struct WaitFixture : ::testing::Test {
  engine::Runtime rt{1};
  Host* host = rt.scene.CreateObject("Host")->AddComponent<Host>();

  // Starts WaitFor in a frame whose scaled frame time is dt.
  engine::RoutineRef Start(std::function<bool()> action, float delay, float dt) {
    // Stepping first makes dt the current frame time, so the first question, asked inside
    // StartRoutine, already counts dt.
    rt.Step(dt);
    return host->StartRoutine(Utils::WaitFor(rt.time, std::move(action), delay));
  }
};

} // namespace

TEST_F(WaitFixture, AlwaysTrueEndsOnTheFrameAfterTheTimeExceedsTheDelay) {
  int calls = 0;
  const auto ref = Start([&] { return ++calls > 0; }, 0.1f, 0.03f);
  EXPECT_EQ(calls, 1) << "asked once in the starting frame";
  // Seen so far: 0.03, 0.06, 0.09 (not over 0.1), then 0.12.
  for (int frame = 1; frame <= 3; frame++) {
    // The fourth answer brings the sum to 0.12, yet the routine still runs after that frame, since
    // the sum is compared only at the start of the next one.
    rt.Step(0.03f);
    EXPECT_TRUE(ref.IsRunning()) << "frame " << frame;
  }
  EXPECT_EQ(calls, 4);
  rt.Step(0.03f);
  EXPECT_FALSE(ref.IsRunning());
  EXPECT_EQ(calls, 4) << "the ending frame does not ask again";
}

// The sum reaches 0.05 on each true answer and is cleared by the next false one, so it never gets
// past 0.1.
TEST_F(WaitFixture, AlternatingNeverEnds) {
  bool answer = false;
  const auto ref = Start([&] { return answer = !answer; }, 0.1f, 0.05f);
  for (int i = 0; i < 600; i++)
    rt.Step(0.05f);
  EXPECT_TRUE(ref.IsRunning());
}

TEST_F(WaitFixture, AFalseAnswerStartsTheCountAgain) {
  // true true false true true true: 0.06 is lost at the false answer; the count then
  // reaches 0.03, 0.06, 0.09 and 0.12 only on the seventh answer.
  const std::vector<bool> answers = {true, true, false, true, true, true, true, true};
  size_t next = 0;
  const auto ref = Start([&] { return answers[next++]; }, 0.1f, 0.03f);
  int frames = 0;
  // The frame limit keeps a wait that does not end from hanging the test.
  while (ref.IsRunning() && frames < 20) {
    rt.Step(0.03f);
    frames++;
  }
  EXPECT_EQ(next, 7u);
  // The first answer falls in the starting frame and six more in frames 1 to 6; frame 7 only ends
  // the routine.
  EXPECT_EQ(frames, 7);
}

// The sum must be greater than the delay, not equal to it, so even a zero delay needs one counted
// frame and then the frame that ends it.
TEST_F(WaitFixture, DelayZeroEndsAfterOneFrame) {
  const auto ref = Start([] { return true; }, 0.0f, 1.0f / 60.0f);
  EXPECT_TRUE(ref.IsRunning()) << "lasts at least one frame";
  rt.Step();
  EXPECT_FALSE(ref.IsRunning());
}

// A false answer leaves the sum at 0, which is not greater than a zero delay, so the condition
// must still come true once.
TEST_F(WaitFixture, DelayZeroWithAFalseStartKeepsWaiting) {
  bool quiet = false;
  const auto ref = Start([&] { return quiet; }, 0.0f, 1.0f / 60.0f);
  rt.Step();
  rt.Step();
  EXPECT_TRUE(ref.IsRunning());
  quiet = true;
  rt.Step(); // asked: true, time 1/60 > 0
  EXPECT_TRUE(ref.IsRunning());
  rt.Step();
  EXPECT_FALSE(ref.IsRunning());
}

TEST_F(WaitFixture, TimeScaleZeroNeverEnds) {
  // Set before Start, so that the starting frame adds no time either.
  rt.time.timeScale = 0.0f;
  const auto ref = Start([] { return true; }, 0.1f, 1.0f / 60.0f);
  for (int i = 0; i < 600; i++)
    rt.Step();
  EXPECT_TRUE(ref.IsRunning());
  // Delay 0 stands still too: no scaled time passes.
  const auto zero = host->StartRoutine(Utils::WaitFor(
      rt.time, [] { return true; }, 0.0f));
  for (int i = 0; i < 60; i++)
    rt.Step();
  EXPECT_TRUE(zero.IsRunning());
  // Unpaused, both end.
  rt.time.timeScale = 1.0f;
  // At 1/60 second a frame, seven answers give about 0.117, over 0.1, and the next frame ends the
  // routine, so ten frames are enough for both.
  for (int i = 0; i < 10; i++)
    rt.Step();
  EXPECT_FALSE(ref.IsRunning());
  EXPECT_FALSE(zero.IsRunning());
}

TEST_F(WaitFixture, TheConditionOutlivesTheCallersScope) {
  auto counter = std::make_shared<int>(0);
  engine::RoutineRef ref;
  {
    auto local = counter;
    // The lambda holds its own shared pointer, and the routine must keep the lambda itself,
    // because local and the temporary function are gone before the frames below run.
    ref = Start([local] { return ++*local < 100; }, 10.0f, 0.01f);
  }
  for (int i = 0; i < 5; i++)
    rt.Step(0.01f);
  // One call in the starting frame and five in the loop make 6. The sum is then only 0.06 of the
  // 10 seconds, so the wait goes on.
  EXPECT_EQ(*counter, 6);
  EXPECT_TRUE(ref.IsRunning());
}
