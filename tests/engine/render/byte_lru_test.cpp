#include "engine/render/byte_lru.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Cache = engine::ByteLru<int, std::string>;

// A cache of 100 bytes that notes every value it drops.
struct Fixture {
  std::vector<std::string> dropped;
  Cache cache{100, [this](std::string& v) { dropped.push_back(v); }};
};

TEST(ByteLru, NeverHoldsMoreThanItsCapacity) {
  // Values of mixed sizes, some refreshed between puts: the bound holds after every step.
  Fixture f;
  const int sizes[] = {40, 30, 30, 1, 60, 99, 100, 5, 50, 45, 20, 70};
  for (int i = 0; i < 12; ++i) {
    f.cache.Put(i, std::to_string(i), static_cast<size_t>(sizes[i]));
    if (i % 3 == 0)
      f.cache.Find(i / 2);
    EXPECT_LE(f.cache.Bytes(), f.cache.Capacity()) << "after value " << i;
  }
  // Whatever was evicted left through drop exactly once, and the rest is still there.
  EXPECT_EQ(f.dropped.size() + f.cache.Size(), 12u);
}

TEST(ByteLru, DropsTheLeastRecentlyUsedFirst) {
  Fixture f;
  f.cache.Put(1, "a", 40);
  f.cache.Put(2, "b", 40);
  ASSERT_NE(f.cache.Find(1), nullptr); // 2 is now the oldest
  f.cache.Put(3, "c", 40);
  EXPECT_EQ(f.dropped, std::vector<std::string>{"b"});
  EXPECT_EQ(f.cache.Find(2), nullptr);
  ASSERT_NE(f.cache.Find(1), nullptr);
  EXPECT_EQ(*f.cache.Find(3), "c");
  EXPECT_EQ(f.cache.Bytes(), 80u);
}

TEST(ByteLru, RefusesWhatIsLargerThanTheWholeCache) {
  Fixture f;
  f.cache.Put(1, "kept", 60);
  EXPECT_EQ(f.cache.Put(2, "huge", 101), nullptr);
  // The refused value is dropped at once; nothing already kept is evicted for it.
  EXPECT_EQ(f.dropped, std::vector<std::string>{"huge"});
  EXPECT_NE(f.cache.Find(1), nullptr);
  EXPECT_EQ(f.cache.Bytes(), 60u);
}

TEST(ByteLru, ReplacingErasingShrinkingAndDestroyingDropEachValueOnce) {
  std::vector<std::string> dropped;
  {
    Cache cache(100, [&](std::string& v) { dropped.push_back(v); });
    cache.Put(1, "old", 50);
    cache.Put(1, "new", 20); // replaces: the old value goes, its bytes too
    EXPECT_EQ(cache.Bytes(), 20u);
    cache.Put(2, "two", 30);
    cache.Put(3, "three", 30);
    cache.EraseIf([](int key, const std::string&) { return key == 2; });
    cache.SetCapacity(30); // 1 is older than 3
    EXPECT_EQ(cache.Bytes(), 30u);
    EXPECT_NE(cache.Find(3), nullptr);
    EXPECT_EQ(dropped, (std::vector<std::string>{"old", "two", "new"}));
  }
  EXPECT_EQ(dropped.back(), "three");
  EXPECT_EQ(dropped.size(), 4u);
}

} // namespace
