#include "engine/input/platform_safe_area.hpp"

#include <gtest/gtest.h>

#include <thread>

namespace engine {
namespace {

// What the platform reports, from another thread as Android's UI thread does, joins the
// simulated insets edge by edge: the wider of the two, and nothing below zero.
TEST(PlatformSafeArea, TheWiderOfThePlatformsAndTheSimulatedInsetsEachEdge) {
  struct Case {
    int top, right, bottom, left; // reported by the platform
    ScreenInsets simulated;
    ScreenInsets used;
  } cases[] = {
      {0, 0, 0, 0, {}, {}},
      {96, 0, 48, 0, {}, {96, 0, 48, 0}},
      {96, 0, 48, 0, {40, 10, 60, 0}, {96, 10, 60, 0}},
      {-5, -1, 30, -100, {}, {0, 0, 30, 0}},
  };
  for (const Case& c : cases) {
    std::thread([&] { SetPlatformSafeArea(c.top, c.right, c.bottom, c.left); }).join();
    EXPECT_EQ(WidestInsets(c.simulated, PlatformSafeArea()), c.used)
        << c.top << "," << c.right << "," << c.bottom << "," << c.left;
  }
  SetPlatformSafeArea(0, 0, 0, 0);
}

} // namespace
} // namespace engine
