/*
 * Tests the engine's base parts without game content: the seeded random, the frame clock, the log
 * with its listeners, and the mouse input.
 */
#include "engine/runtime.hpp"

#include <gtest/gtest.h>

TEST(Random, SameSeedSameSequenceAndRangesHold) {
  engine::Random a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 1000; ++i) {
    const int x = a.Range(1, 7);
    // Two generators stay equal only while they make the same calls in the same order.
    EXPECT_EQ(x, b.Range(1, 7));
    EXPECT_GE(x, 1);
    EXPECT_LT(x, 7);
    differs = differs || x != c.Range(1, 7);
    const float f = a.Value();
    EXPECT_EQ(f, b.Value());
    EXPECT_GE(f, 0.0f);
    EXPECT_LE(f, 1.0f);
    const float g = a.Range(-2.0f, 3.0f);
    // The result is dropped on purpose: this draw keeps b level with a for the next round.
    b.Range(-2.0f, 3.0f);
    EXPECT_GE(g, -2.0f);
    EXPECT_LE(g, 3.0f);
  }
  EXPECT_TRUE(differs);
  EXPECT_EQ(a.Range(5, 5), 5) << "an empty range answers its start";
}

TEST(Random, IntegerRangeIsRoughlyUniform) {
  engine::Random r(7);
  int counts[6] = {};
  for (int i = 0; i < 60000; ++i)
    ++counts[r.Range(0, 6)];
  for (int n : counts) {
    // 60000 draws over six values give 10000 each on average. The margin of 600 is more than six
    // standard deviations.
    EXPECT_GT(n, 9400);
    EXPECT_LT(n, 10600);
  }
}

TEST(Time, MaximumFrameTimeCapsALongFrame) {
  engine::Runtime rt;
  rt.time.maximumDeltaTime = 0.1f;
  rt.Step(5.0f);
  EXPECT_FLOAT_EQ(rt.time.unscaledDeltaTime, 0.1f);
  rt.time.timeScale = 0.0f;
  rt.Step(0.05f);
  EXPECT_FLOAT_EQ(rt.time.deltaTime, 0.0f);
  // The capped 0.1 and the later 0.05 add up to 0.15, while scaled time stays at 0.1 because the
  // scale was zero in the second frame.
  EXPECT_NEAR(rt.time.unscaledTime, 0.15, 1e-6);
  EXPECT_NEAR(rt.time.time, 0.1, 1e-6);
}

TEST(Log, SubscribeUnsubscribeAndCapture) {
  engine::Log log;
  log.SetEcho(false);
  std::vector<std::string> seen;
  auto token = log.Subscribe([&](const engine::LogEntry& e) { seen.push_back(e.text); });
  log.Warning("one");
  log.Unsubscribe(token);
  log.Error("two");
  EXPECT_EQ(seen, std::vector<std::string>{"one"});
  engine::LogCapture capture(log);
  log.Error("three");
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "thr"));
  EXPECT_FALSE(capture.Contains(engine::LogLevel::Warning, "thr"));
  // The capture began after the error "two", so only "three" counts.
  EXPECT_EQ(capture.Count(engine::LogLevel::Error), 1);
}

TEST(Input, DownAndUpLastOneFrame) {
  engine::Input in;
  in.NewFrame();
  in.MouseButton(0, true);
  EXPECT_TRUE(in.GetMouseButtonDown(0));
  EXPECT_TRUE(in.GetMouseButton(0));
  in.NewFrame();
  // A new frame clears the press itself but not the held state.
  EXPECT_FALSE(in.GetMouseButtonDown(0));
  EXPECT_TRUE(in.GetMouseButton(0));
  in.MouseButton(0, false);
  EXPECT_TRUE(in.GetMouseButtonUp(0));
  EXPECT_FALSE(in.GetMouseButton(0));
  EXPECT_FALSE(in.GetMouseButton(7));
}
