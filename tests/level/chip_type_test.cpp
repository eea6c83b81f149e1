#include "game/level/chip_type.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>

namespace chipfall {
namespace {

struct KindRow {
  ChipType type;
  const char* name;
  std::optional<Powerup> powerup;
  int32_t powerId; // the level file's power-up code, 0 for no power-up
};

// The dump's names, the Powerup order (SimpleBomb, CrossBomb, ColorBomb) and the level
// file's order (1 CrossBomb, 2 SimpleBomb, 3 ColorBomb) differ; this table holds them.
const KindRow kKinds[] = {
    {ChipType::None, "None", std::nullopt, 0},
    {ChipType::SimpleChip, "SimpleChip", std::nullopt, 0},
    {ChipType::SimpleBomb, "SimpleBomb", Powerup::SimpleBomb, 2},
    {ChipType::CrossBomb, "CrossBomb", Powerup::CrossBomb, 1},
    {ChipType::ColorBomb, "ColorBomb", Powerup::ColorBomb, 3},
};

TEST(ChipType, EveryKindConvertsToItsNamePowerupAndCodeAndBack) {
  for (const KindRow& k : kKinds) {
    SCOPED_TRACE(k.name);
    EXPECT_EQ(ChipTypeName(k.type), k.name);
    EXPECT_EQ(ChipTypeFromName(k.name), k.type);
    std::ostringstream printed;
    printed << k.type;
    EXPECT_EQ(printed.str(), k.name);

    EXPECT_EQ(PowerupOf(k.type), k.powerup);
    EXPECT_EQ(PowerId(k.type), k.powerId);
    if (!k.powerup)
      continue;
    EXPECT_EQ(ChipTypeOf(*k.powerup), k.type);
    EXPECT_EQ(PowerupCode(*k.powerup), k.powerId);
    EXPECT_EQ(PowerupFromCode(k.powerId), k.powerup);
  }
}

TEST(ChipType, OtherNamesAndCodesAreNoKind) {
  for (const char* name : {"", "simplebomb", "SimpleChipRed", "SimpleSimpleMixEffect", "None "})
    EXPECT_EQ(ChipTypeFromName(name), std::nullopt) << '"' << name << '"';
  for (int32_t code : {0, 4, -1, 100})
    EXPECT_EQ(PowerupFromCode(code), std::nullopt) << code;
}

} // namespace
} // namespace chipfall
