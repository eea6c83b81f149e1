/*
 * Checks that per-runtime values and singleton references follow whichever runtime is current on
 * the calling thread, first with one runtime nested inside another, then with a runtime on each of
 * two threads.
 */
#include "engine/runtime.hpp"
#include "engine/runtime_local.hpp"

#include <gtest/gtest.h>

#include <thread>

namespace {

engine::RuntimeLocal<int> counter;

struct Marker : engine::ComponentOf<Marker> {};
engine::SingletonRef<Marker> marker;

} // namespace

TEST(RuntimeLocal, EachRuntimeHasItsOwnValueAndSingleton) {
  engine::Runtime outer;
  *counter = 5;
  marker = outer.scene.CreateObject("m")->AddComponent<Marker>();
  ASSERT_TRUE(marker);
  {
    engine::Runtime inner;
    EXPECT_EQ(*counter, 0) << "a new runtime starts from a fresh value";
    EXPECT_FALSE(marker) << "another runtime's singleton does not resolve here";
    *counter = 9;
  }
  // The inner runtime is gone and the outer one is current again, so this reads its 5, not 9.
  EXPECT_EQ(*counter, 5);
  EXPECT_TRUE(marker);
}

TEST(RuntimeLocal, RuntimesOnTwoThreadsDoNotShareState) {
  auto play = [](int value, int* seen) {
    engine::Runtime rt;
    for (int i = 0; i < 1000; ++i)
      *counter += value;
    *seen = *counter;
  };
  int a = 0, b = 0;
  std::thread ta(play, 1, &a), tb(play, 2, &b);
  ta.join();
  tb.join();
  EXPECT_EQ(a, 1000);
  EXPECT_EQ(b, 2000);
  EXPECT_FALSE(marker) << "no runtime is current on this thread";
}
