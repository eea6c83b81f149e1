#include "engine/core/joining_thread.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <utility>

namespace {

// A body that runs until it is asked to stop, then says it saw the request.
struct UntilStopped {
  std::atomic<bool>* sawStop;
  void operator()(const std::atomic<bool>& stop) const {
    while (!stop)
      std::this_thread::yield();
    *sawStop = true;
  }
};

// Going away, by the end of its scope or by another thread taking its place, asks the
// body to stop and waits for it: the body has finished before the next line runs.
TEST(JoiningThread, AsksItsBodyToStopAndWaitsForItWhenItGoes) {
  std::atomic<bool> first = false;
  std::atomic<bool> second = false;
  {
    engine::JoiningThread thread{UntilStopped{&first}};
    thread = engine::JoiningThread{UntilStopped{&second}};
    EXPECT_TRUE(first) << "the replaced thread was stopped and joined";
    EXPECT_FALSE(second);
  }
  EXPECT_TRUE(second) << "the thread was stopped and joined at the end of its scope";
}

// A moved-from thread owns nothing; the one it moved to still stops its body.
TEST(JoiningThread, AMoveHandsTheBodyAndItsStopOver) {
  std::atomic<bool> stopped = false;
  engine::JoiningThread moved;
  {
    engine::JoiningThread thread{UntilStopped{&stopped}};
    moved = std::move(thread);
    EXPECT_FALSE(thread.joinable());
  }
  EXPECT_FALSE(stopped);
  moved.request_stop();
  moved.join();
  EXPECT_TRUE(stopped);
}

// A body without the flag runs to its end, as the bot's workers do.
TEST(JoiningThread, ABodyWithoutTheFlagRunsToItsEnd) {
  int result = 0;
  {
    engine::JoiningThread thread([&result] { result = 42; });
  }
  EXPECT_EQ(result, 42);
}

} // namespace
