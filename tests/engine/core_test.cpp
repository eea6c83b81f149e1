#include "engine/runtime.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

TEST(Random, SameSeedSameSequenceAndRangesHold) {
  engine::Random a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 1000; ++i) {
    const int x = a.Range(1, 7);
    EXPECT_EQ(x, b.Range(1, 7));
    EXPECT_GE(x, 1);
    EXPECT_LT(x, 7);
    differs = differs || x != c.Range(1, 7);
    const float f = a.Value();
    EXPECT_EQ(f, b.Value());
    EXPECT_GE(f, 0.0f);
    EXPECT_LE(f, 1.0f);
    const float g = a.Range(-2.0f, 3.0f);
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
  EXPECT_EQ(capture.Count(engine::LogLevel::Error), 1);
}

class StoreTest : public ::testing::Test {
protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("chipfall-store-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    path = dir / "progress.json";
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir, path;
  engine::Log log;
};

TEST_F(StoreTest, RoundTripAndAbsentKeys) {
  {
    engine::KeyValueStore s;
    s.Open(path, &log);
    EXPECT_EQ(s.GetInt("Complete_1"), 0);
    s.SetInt("Complete_1", 1);
    s.SetInt("Best_Score_1", 1234);
  }
  engine::KeyValueStore s;
  s.Open(path, &log);
  EXPECT_EQ(s.GetInt("Complete_1"), 1);
  EXPECT_EQ(s.GetInt("Best_Score_1"), 1234);
  EXPECT_EQ(s.GetInt("Best_Score_2"), 0);
  EXPECT_FALSE(fs::exists(dir / "progress.json.tmp"));
}

TEST_F(StoreTest, DamagedFileIsSetAsideWithAWarning) {
  const std::vector<std::string> damaged = {"{not json", "[1,2]", "{\"a\": \"text\"}",
                                            "{\"a\": 99999999999}"};
  for (const auto& text : damaged) {
    std::ofstream(path) << text;
    engine::LogCapture capture(log);
    engine::KeyValueStore s;
    s.Open(path, &log);
    EXPECT_TRUE(s.Values().empty()) << text;
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "damaged")) << text;
    EXPECT_TRUE(fs::exists(dir / "progress.json.damaged")) << text;
    s.SetInt("k", 2);
    engine::KeyValueStore again;
    again.Open(path, &log);
    EXPECT_EQ(again.GetInt("k"), 2);
  }
}

TEST_F(StoreTest, CrashBetweenWriteAndRenameKeepsOldValue) {
  {
    engine::KeyValueStore s;
    s.Open(path, &log);
    s.SetInt("Complete_3", 1);
  }
  // A crash after the temporary file was written but before the rename leaves it behind.
  std::ofstream(dir / "progress.json.tmp") << "{\"Complete_3\": 0, \"tor";
  engine::KeyValueStore s;
  s.Open(path, &log);
  EXPECT_EQ(s.GetInt("Complete_3"), 1);
  s.SetInt("Complete_4", 1);
  engine::KeyValueStore again;
  again.Open(path, &log);
  EXPECT_EQ(again.GetInt("Complete_3"), 1);
  EXPECT_EQ(again.GetInt("Complete_4"), 1);
}

TEST_F(StoreTest, UnwritableLocationIsAnErrorNotACrash) {
  engine::LogCapture capture(log);
  engine::KeyValueStore s;
  std::ofstream(dir / "blocker") << "a file where a folder should be";
  s.Open(dir / "blocker" / "progress.json", &log);
  s.SetInt("a", 1);
  EXPECT_EQ(s.GetInt("a"), 1);
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "Could not save"));
}

TEST(Input, DownAndUpLastOneFrame) {
  engine::Input in;
  in.NewFrame();
  in.MouseButton(0, true);
  EXPECT_TRUE(in.GetMouseButtonDown(0));
  EXPECT_TRUE(in.GetMouseButton(0));
  in.NewFrame();
  EXPECT_FALSE(in.GetMouseButtonDown(0));
  EXPECT_TRUE(in.GetMouseButton(0));
  in.MouseButton(0, false);
  EXPECT_TRUE(in.GetMouseButtonUp(0));
  EXPECT_FALSE(in.GetMouseButton(0));
  EXPECT_FALSE(in.GetMouseButton(7));
}
