#include "tests/chips/board_fixture.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace chipstest;

// A generator spawns in the first frame at or after its last spawn plus its delay. At
// 60 frames a second the delay of 0.15 s is nine frames, wherever on the clock the last
// spawn fell; the float field that keeps the spawn time must not cost a frame.
TEST(GeneratorAudit, SpawnsAgainInTheFirstFrameTheDelayHasPassed) {
  Board b;
  b.Build({"_"}, true);
  std::vector<int> gaps;
  int frame = 0;
  int last = -1;
  while (gaps.size() < 40 && frame < 2000) {
    b.Step();
    ++frame;
    if (Chip* c = b.ChipAt(0, 0)) {
      if (last >= 0)
        gaps.push_back(frame - last);
      last = frame;
      c->HideChip(); // the cell is empty again at once
    }
  }
  ASSERT_EQ(gaps.size(), 40u);
  for (size_t i = 0; i < gaps.size(); ++i)
    EXPECT_EQ(gaps[i], 9) << "spawn " << i + 1;
}

} // namespace
