/*
 * Checks that chip kinds survive a round trip through their names, and power-ups through both
 * their kind and their integer code, and that input matching no entry yields nullopt instead of a
 * nearby value.
 */
#include "game/level/chip_type.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <sstream>
#include <string>

namespace chipfall {
namespace {

// The values themselves are the level files' and the dumps': tests/board/builder_test.cpp
// builds every power-up code, and the golden corpus holds the names.
constexpr ChipType kAllKinds[] = {ChipType::None, ChipType::SimpleChip, ChipType::SimpleBomb,
                                  ChipType::CrossBomb, ChipType::ColorBomb};
// Both tests loop over these hand-kept lists and take their expected counts from them, so an
// enumerator left out here goes untested without a failure.
constexpr Powerup kAllPowerups[] = {Powerup::SimpleBomb, Powerup::CrossBomb, Powerup::ColorBomb};

TEST(ChipType, EveryKindHasItsOwnNameAndComesBackFromIt) {
  std::set<std::string> names;
  for (ChipType kind : kAllKinds) {
    const std::string name(ChipTypeName(kind));
    SCOPED_TRACE(name);
    names.insert(name);
    EXPECT_EQ(ChipTypeFromName(name), kind);
    std::ostringstream printed;
    printed << kind;
    EXPECT_EQ(printed.str(), name);
  }
  // The set drops duplicates, so two kinds sharing a name would leave fewer than five entries.
  EXPECT_EQ(names.size(), std::size(kAllKinds));
  // Lookup is exact: different case, extra letters or a trailing space must not match.
  for (const char* name : {"", "simplebomb", "SimpleChipRed", "SimpleSimpleMixEffect", "None "})
    EXPECT_EQ(ChipTypeFromName(name), std::nullopt) << '"' << name << '"';
}

TEST(ChipType, EveryPowerupIsAKindAndACodeAndComesBackFromBoth) {
  std::set<int32_t> codes;
  for (Powerup p : kAllPowerups) {
    const ChipType kind = ChipTypeOf(p);
    SCOPED_TRACE(kind);
    EXPECT_EQ(PowerupOf(kind), p);
    const int32_t code = PowerupCode(p);
    codes.insert(code);
    EXPECT_GE(code, 1);
    EXPECT_LE(code, 3);
    EXPECT_EQ(PowerupFromCode(code), p);
    EXPECT_EQ(PowerId(kind), code) << "a power-up's power id is its code";
  }
  // Three distinct codes, each within 1 to 3, means 1, 2 and 3 are all taken.
  EXPECT_EQ(codes.size(), std::size(kAllPowerups));
  // Kinds without a power-up get power id 0, which no power-up code uses.
  for (ChipType plain : {ChipType::None, ChipType::SimpleChip}) {
    EXPECT_EQ(PowerupOf(plain), std::nullopt) << plain;
    EXPECT_EQ(PowerId(plain), 0) << plain;
  }
  for (int32_t code : {0, 4, -1, 100})
    EXPECT_EQ(PowerupFromCode(code), std::nullopt) << code;
}

} // namespace
} // namespace chipfall
