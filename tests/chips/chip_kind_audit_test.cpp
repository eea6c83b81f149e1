#include "tests/chips/board_fixture.hpp"

#include "engine/render/animation.hpp"

#include <gtest/gtest.h>

namespace {

using namespace chipstest;

// A plain chip told to go keeps its cell for 0.1 s while it shrinks, holding the
// matching counter up, then frees the cell and lowers the counter, and goes once its
// clip has played.
TEST(ChipKindAudit, PlainChipShrinksForATenthThenFreesItsCell) {
  Board b;
  b.Build({"o"});
  b.Settle();
  Chip* c = b.ChipAt(0, 0);
  engine::Ref<Chip> ref = c;
  auto* clip = c->Object().GetComponent<engine::Animation>();
  ASSERT_NE(clip, nullptr);
  c->DestroyChip();
  EXPECT_EQ(b.session->matching(), 1);
  EXPECT_TRUE(clip->IsPlaying("Minimizing"));
  EXPECT_EQ(b.Sounds("ChipCrush"), 1);
  b.Step(5); // 0.083 s
  EXPECT_EQ(b.ChipAt(0, 0), c) << "still in its cell";
  EXPECT_EQ(b.session->matching(), 1);
  b.Step(2); // 0.117 s
  EXPECT_EQ(b.ChipAt(0, 0), nullptr);
  EXPECT_FALSE(c->parentSlot);
  EXPECT_EQ(b.session->matching(), 0);
  b.Step(120);
  EXPECT_FALSE(ref) << "gone once its clip has played";
  EXPECT_EQ(b.session->matching(), 0);
  EXPECT_EQ(b.session->gravity(), 0);
  EXPECT_EQ(b.Sounds("ChipCrush"), 1);
}

// Whatever the kind, a chip object removed in the middle of its destruction puts the
// session's counters back where they were.
TEST(ChipKindAudit, ObjectRemovedMidDestructionLeavesTheCountersWhereTheyWere) {
  struct Case {
    const char* what;
    int powerup; // -1: a plain chip
  };
  for (const Case& k : {Case{"plain", -1}, Case{"bomb", static_cast<int>(Powerup::SimpleBomb)},
                        Case{"line bomb", static_cast<int>(Powerup::CrossBomb)},
                        Case{"colour bomb", static_cast<int>(Powerup::ColorBomb)}}) {
    Board b;
    b.Build({"o"});
    b.Settle();
    const ActivityHold other1 = b.Hold(Activity::Matching); // other destructions under way
    const ActivityHold other2 = b.Hold(Activity::Matching);
    Chip* c = k.powerup < 0 ? b.ChipAt(0, 0) : b.field->AddPowerup(0, 0, static_cast<Powerup>(k.powerup));
    ASSERT_NE(c, nullptr) << k.what;
    b.session->eventCount += 1; // a later event: power-ups accept destruction
    c->DestroyChip();
    EXPECT_EQ(b.session->matching(), 3) << k.what;
    b.Step(2);
    b.rt.scene.Destroy(&c->Object());
    b.Step();
    EXPECT_EQ(b.session->matching(), 2) << k.what;
    EXPECT_EQ(b.session->gravity(), 0) << k.what;
  }
}

} // namespace
