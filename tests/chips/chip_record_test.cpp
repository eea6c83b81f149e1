/*
 * Pins down the data a chip carries with no board around it: the weight looked up from powerId,
 * the field values before creation, what a copy takes from its template, and the static speed
 * limit and colours. The tests that need a chip build their own engine::Runtime, so no scene state
 * passes from one to the next.
 */
#include "game/board/chip.hpp"

#include "engine/runtime.hpp"

#include <gtest/gtest.h>

namespace {

using chipfall::Chip;
using chipfall::ChipType;
using engine::Vec3;

struct PotencialCase {
  int powerId;
  int32_t weight;
};

class ChipPotencial : public ::testing::TestWithParam<PotencialCase> {};

TEST_P(ChipPotencial, WeightOfPowerId) {
  const PotencialCase& c = GetParam();
  EXPECT_EQ(Chip::GetPotencial(c.powerId), c.weight);
  engine::Runtime rt;
  Chip* chip = rt.scene.CreateObject("Chip")->AddComponent<Chip>();
  chip->powerId = c.powerId;
  EXPECT_EQ(chip->GetPotencial(), c.weight) << "the member form reads the chip's own powerId";
}

// Ids 0 to 3 weigh 1, 7, 12 and 30; the neighbours 4 and -1 and the distant 100 check that an id
// outside that range weighs 0.
INSTANTIATE_TEST_SUITE_P(Table, ChipPotencial,
                         ::testing::Values(PotencialCase{0, 1}, PotencialCase{1, 7}, PotencialCase{2, 12},
                                           PotencialCase{3, 30}, PotencialCase{4, 0}, PotencialCase{-1, 0},
                                           PotencialCase{100, 0}));

TEST(ChipRecord, FreshFromItsTemplateBeforeCreationHoldsTheInitialValues) {
  engine::Runtime rt;
  engine::SceneObject* tmpl = rt.scene.CreateTemplate("SimpleChipBlue");
  Chip* chip = tmpl->AddComponent<Chip>(); // templates run no creation step
  EXPECT_FALSE(chip->parentSlot.Id()) << "no holder";
  EXPECT_EQ(chip->chipType, ChipType::None);
  EXPECT_EQ(chip->id, 0);
  EXPECT_EQ(chip->powerId, 0);
  EXPECT_FALSE(chip->move);
  EXPECT_EQ(chip->movementID, 0);
  EXPECT_EQ(chip->impuls, (Vec3{0.0f, 0.0f, 0.0f}));
  EXPECT_EQ(chip->impulsParent, (Vec3{0.0f, 0.0f, -1.0f}));
  EXPECT_EQ(chip->moveVector, (Vec3{}));
  EXPECT_FALSE(chip->destroing);
  EXPECT_EQ(chip->velocity, 0.0f);
  EXPECT_EQ(chip->acceleration, 14.0f);
  EXPECT_EQ(chip->lastPosition, (Vec3{}));
  EXPECT_EQ(chip->zVector, (Vec3{}));
}

TEST(ChipRecord, CopyCarriesTheTemplatesColourAndPowerIds) {
  engine::Runtime rt;
  engine::SceneObject* tmpl = rt.scene.CreateTemplate("CrossBombBlue");
  Chip* original = tmpl->AddComponent<Chip>();
  original->id = 2;
  original->powerId = 1;
  Chip* copy = rt.scene.Instantiate(*tmpl)->GetComponent<Chip>();
  ASSERT_NE(copy, nullptr);
  // The values below must come from a separate object; if this were the template's own chip, they
  // would match trivially.
  ASSERT_NE(copy, original);
  EXPECT_EQ(copy->id, 2);
  EXPECT_EQ(copy->powerId, 1);
  EXPECT_EQ(copy->GetPotencial(), 7);
}

TEST(ChipRecord, StaticTables) {
  EXPECT_EQ(Chip::velocityLimit, 12.0f);
  // The position in the table is the colour id, so swapping two entries fails even though the set
  // of colours stays the same.
  const engine::Color expected[6] = {
      {0.75f, 0.3f, 0.3f, 1.0f},  {0.3f, 0.75f, 0.3f, 1.0f},  {0.3f, 0.5f, 0.75f, 1.0f},
      {0.75f, 0.75f, 0.3f, 1.0f}, {0.75f, 0.3f, 0.75f, 1.0f}, {0.75f, 0.6f, 0.3f, 1.0f},
  };
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(Chip::colors[static_cast<size_t>(i)], expected[i]) << "colour id " << i;
}

} // namespace
