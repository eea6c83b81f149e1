// Java's messages wait for the main thread in a bounded queue: too long or too many are
// dropped and counted, and taking them makes room again.

#include "engine/core/java_bridge.hpp"

#include <gtest/gtest.h>

namespace {

using engine::JavaMessage;
using engine::JavaMessageQueue;

// The two names stay fixed and only the data grows, so a case controls the total size through one
// number.
JavaMessage OfSize(std::size_t dataBytes) {
  return {"Platform", "OnVideoAdReward", std::string(dataBytes, 'x')};
}

TEST(JavaMessageQueue, TooLongOrTooManyAreDroppedAndCounted) {
  // The limit covers names and data together: 8 + 15 = 23 bytes of names leave kMaxMessageBytes -
  // 23 for the data.
  const std::size_t names = std::string("Platform").size() + std::string("OnVideoAdReward").size();
  struct Case {
    const char* what;
    std::size_t dataBytes;
    bool kept;
  };
  const Case cases[] = {
      {"empty", 0, true},
      {"the largest whole message", JavaMessageQueue::kMaxMessageBytes - names, true},
      {"one byte more", JavaMessageQueue::kMaxMessageBytes - names + 1, false},
      {"a mebibyte", std::size_t{1} << 20, false},
  };
  JavaMessageQueue queue;
  std::uint64_t dropped = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(queue.Post(OfSize(c.dataBytes)), c.kept);
    dropped += c.kept ? 0 : 1;
    EXPECT_EQ(queue.Dropped(), dropped);
  }
  // Only the two kept messages come out, and the queue is empty again for the filling below.
  EXPECT_EQ(queue.Take().size(), 2u);

  for (std::size_t i = 0; i < JavaMessageQueue::kMaxWaiting; ++i)
    ASSERT_TRUE(queue.Post(OfSize(1)));
  EXPECT_FALSE(queue.Post(OfSize(1))) << "the queue is full";
  queue.Drop();
  // One for the refused Post and one for Drop(), which counts a loss without posting. Take() did
  // not reset the count.
  EXPECT_EQ(queue.Dropped(), dropped + 2);
  const std::vector<JavaMessage> taken = queue.Take();
  EXPECT_EQ(taken.size(), JavaMessageQueue::kMaxWaiting) << "the oldest are kept";
  EXPECT_TRUE(queue.Post(OfSize(1))) << "taking makes room";
}

} // namespace
