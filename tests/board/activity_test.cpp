/*
 * Checks the counters of running board activities and the holds that raise them. Hold raises a
 * count by one and returns an object that lowers it once, on release or destruction. A hold taken
 * before the board was reset or removed no longer affects the counts.
 */
#include "game/board/activity.hpp"

#include "engine/runtime.hpp"

#include <gtest/gtest.h>

#include <utility>

namespace {

using chipfall::Activity;
using chipfall::ActivityCounters;
using chipfall::ActivityHold;

TEST(ActivityHold, RaisesOnceAndLowersOnce) {
  engine::Runtime rt;
  ActivityCounters& counters = ActivityCounters::Current();
  {
    ActivityHold a = counters.Hold(Activity::Gravity);
    ActivityHold b = counters.Hold(Activity::Gravity);
    EXPECT_EQ(counters.Count(Activity::Gravity), 2);
    EXPECT_EQ(counters.Count(Activity::Matching), 0);
    a.Release();
    a.Release(); // a second release lowers nothing
    EXPECT_EQ(counters.Count(Activity::Gravity), 1);
    ActivityHold moved = std::move(b);
    EXPECT_FALSE(b.Held());
    EXPECT_EQ(counters.Count(Activity::Gravity), 1) << "a move hands the unit on";
    ActivityHold copy(moved);
    EXPECT_FALSE(copy.Held()) << "a cloned component holds nothing";
    // The new hold is raised first, making the count 2, then the old one is released by the
    // assignment, which brings it back to 1.
    moved = counters.Hold(Activity::Gravity); // assigning over a hold releases it
    EXPECT_EQ(counters.Count(Activity::Gravity), 1);
  }
  EXPECT_EQ(counters.Count(Activity::Gravity), 0) << "holds lower in their destructor";
}

TEST(ActivityHold, TakenOnABoardThatWentLowersNothing) {
  engine::Runtime rt;
  ActivityCounters& counters = ActivityCounters::Current();
  for (const bool reset : {false, true}) {
    SCOPED_TRACE(reset ? "new board" : "board removed");
    ActivityHold old = counters.Hold(Activity::Animate);
    if (reset)
      counters.Reset();
    else
      counters.BoardRemoved();
    ActivityHold now = counters.Hold(Activity::Animate);
    // Taken after the new hold, so a late release of the old one would show as a drop.
    const int32_t before = counters.Count(Activity::Animate);
    old.Release();
    EXPECT_EQ(counters.Count(Activity::Animate), before);
    now.Release();
    EXPECT_EQ(counters.Count(Activity::Animate), before - 1);
  }
}

TEST(ActivityHold, EachRuntimeCountsItsOwn) {
  engine::Runtime outer;
  // Needs a name: a temporary would lower the count again at the end of the statement.
  const ActivityHold held = ActivityCounters::Current().Hold(Activity::Matching);
  {
    engine::Runtime inner;
    EXPECT_EQ(ActivityCounters::Current().Count(Activity::Matching), 0);
  }
  // Current follows the live runtime: it switched to the inner one and is back on the outer one,
  // whose count was kept.
  EXPECT_EQ(ActivityCounters::Current().Count(Activity::Matching), 1);
}

} // namespace
