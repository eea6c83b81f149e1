/*
 * Converts between chip kinds, names, power-ups and level-file codes, all read from one constant
 * table. A kind is looked up directly, its enum value being the row number; a name, power-up or
 * code is searched for from the top, and the first matching row wins.
 */
#include "game/level/chip_type.hpp"

#include <algorithm>
#include <array>
#include <ostream>

namespace chipfall {

namespace {

struct KindRow {
  ChipType type;
  std::string_view name;
  std::optional<Powerup> powerup;
  int32_t code; // the level file's power-up code; 0 for no power-up
};

// Every fact about a kind, one row each, in the order of the enum.
constexpr std::array<KindRow, 6> kKinds{{
    {ChipType::None, "None", std::nullopt, 0},
    {ChipType::SimpleChip, "SimpleChip", std::nullopt, 0},
    {ChipType::SimpleBomb, "SimpleBomb", Powerup::SimpleBomb, 2},
    {ChipType::CrossBomb, "CrossBomb", Powerup::CrossBomb, 1},
    {ChipType::ColorBomb, "ColorBomb", Powerup::ColorBomb, 3},
    {ChipType::DropItem, "DropItem", std::nullopt, 0},
}};

// Row indexes by enum value, so a row out of enum order stops the build here instead of giving one
// kind another's facts.
static_assert(std::all_of(kKinds.begin(), kKinds.end(), [](const KindRow& row) {
  return &row - kKinds.data() == static_cast<std::ptrdiff_t>(row.type);
}));

// at() throws std::out_of_range for a value past the last row.
const KindRow& Row(ChipType type) { return kKinds.at(static_cast<size_t>(type)); }

template <class Test> const KindRow* Find(Test test) {
  const auto it = std::find_if(kKinds.begin(), kKinds.end(), test);
  return it == kKinds.end() ? nullptr : &*it;
}

} // namespace

std::string_view ChipTypeName(ChipType type) { return Row(type).name; }

std::optional<ChipType> ChipTypeFromName(std::string_view name) {
  const KindRow* row = Find([name](const KindRow& r) { return r.name == name; });
  return row ? std::optional(row->type) : std::nullopt;
}

ChipType ChipTypeOf(Powerup powerup) {
  // An empty optional never equals a value, so rows without a power-up are passed over.
  const KindRow* row = Find([powerup](const KindRow& r) { return r.powerup == powerup; });
  return row ? row->type : ChipType::None;
}

std::optional<Powerup> PowerupOf(ChipType type) { return Row(type).powerup; }

// Goes through the kind because the enum's numbers are not the codes: SimpleBomb is 0 in Powerup,
// but its row gives 2.
int32_t PowerupCode(Powerup powerup) { return Row(ChipTypeOf(powerup)).code; }

std::optional<Powerup> PowerupFromCode(int32_t code) {
  // 0 finds a kind of no power-up.
  const KindRow* row = Find([code](const KindRow& r) { return r.code == code; });
  return row ? row->powerup : std::nullopt;
}

int32_t PowerId(ChipType type) { return Row(type).code; }

std::ostream& operator<<(std::ostream& out, ChipType type) { return out << ChipTypeName(type); }

} // namespace chipfall
