#include "app/frame_pacer.hpp"

#include <gtest/gtest.h>

namespace {

using chipfall::app::FramePacer;
using namespace std::chrono_literals;

TEST(FramePacer, SixtyHertzWhenTheDisplayDoesNotSay) {
  for (int hz : {0, -5})
    EXPECT_EQ(FramePacer(hz).Period(), FramePacer(60).Period()) << hz;
  EXPECT_LT(FramePacer(120).Period(), FramePacer(60).Period());
}

TEST(FramePacer, KeepsTheBeatAndStartsAgainAfterALateFrame) {
  FramePacer pacer(50); // 20 ms
  const FramePacer::Clock::time_point t0{1s};
  struct Step {
    std::chrono::milliseconds endedAt; // when the frame ended, from t0
    std::chrono::milliseconds due;     // when the next one is due
  };
  const Step steps[] = {
      {0ms, 20ms},                 // the first frame sets the beat
      {25ms, 40ms},                // a frame ending a little late keeps the beat
      {41ms, 60ms},  {95ms, 95ms}, // over a whole period late: at once, no rush to catch up
      {96ms, 115ms},
  };
  for (const Step& s : steps)
    EXPECT_EQ(pacer.Next(t0 + s.endedAt) - t0, s.due) << "frame ending at " << s.endedAt.count() << " ms";
}

} // namespace
