#include "tests/chips/board_fixture.hpp"

#include <gtest/gtest.h>

namespace {

using namespace chipstest;

// A power-up crushed in the event of its birth refuses to go: it must keep its cell
// rather than be left behind by a holder that forgot it, with the chip above falling
// onto the same spot.
TEST(SlotCrushAudit, PowerUpRefusingAtBirthKeepsItsCell) {
  for (Powerup p : {Powerup::SimpleBomb, Powerup::CrossBomb, Powerup::ColorBomb}) {
    Board b;
    b.Build({"o", "o"});
    b.Settle();
    Chip* above = b.ChipAt(0, 1);
    Chip* bomb = b.field->AddPowerup(0, 0, p);
    ASSERT_NE(bomb, nullptr);
    b.At(0, 0)->CrushChip();
    EXPECT_FALSE(bomb->destroing);
    EXPECT_EQ(b.ChipAt(0, 0), bomb) << static_cast<int>(p);
    b.Settle();
    b.Step(30);
    EXPECT_EQ(b.ChipAt(0, 0), bomb) << static_cast<int>(p);
    EXPECT_EQ(b.ChipAt(0, 1), above) << "the chip above stays where it was";
    EXPECT_EQ(bomb->parentSlot.Get(), b.At(0, 0)->slotForChip.Get());
    // In a later event the crush takes it, and the cell is free at once. Its blast takes
    // the chip above, unless a colour bomb of another colour went off.
    const bool aboveSpared = p == Powerup::ColorBomb && above->id != bomb->id;
    engine::Ref<Chip> aboveRef = above;
    b.session->eventCount += 1;
    b.At(0, 0)->CrushChip();
    EXPECT_TRUE(bomb->destroing);
    EXPECT_EQ(b.ChipAt(0, 0), nullptr);
    b.Settle();
    b.Step(60);
    EXPECT_EQ(static_cast<bool>(aboveRef), aboveSpared) << static_cast<int>(p);
    EXPECT_EQ(b.ChipAt(0, 0), aboveSpared ? above : nullptr) << static_cast<int>(p);
    EXPECT_EQ(b.session->matching(), 0);
  }
}

} // namespace
