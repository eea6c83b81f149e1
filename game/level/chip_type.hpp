#pragma once

#include "game/level/module.hpp"

#include "game/level/level_kinds.hpp"

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string_view>

namespace chipfall {

// The kind of a chip: which kind component (SimpleChip, SimpleBomb, CrossBomb, ColorBomb,
// DropItem) it carries. None for a chip without one: a bare record, or a combination
// effect that stands in its cell as a chip. A DropItem is no chip to match: the piece a
// Drop level brings down to its exits.
enum class ChipType : uint8_t { None, SimpleChip, SimpleBomb, CrossBomb, ColorBomb, DropItem };

// Every conversion of a kind lives here.

// The kind's name: what the dump writes, and the start of its templates' names
// ("SimpleChip" + "Red").
std::string_view ChipTypeName(ChipType type);
// The kind of that name, compared exactly; none for any other text.
std::optional<ChipType> ChipTypeFromName(std::string_view name);

// The power-up chip of each Powerup, and back; none for a plain chip or none.
ChipType ChipTypeOf(Powerup powerup);
std::optional<Powerup> PowerupOf(ChipType type);

// The level file's power-up code of a power-up (1 CrossBomb, 2 SimpleBomb, 3 ColorBomb;
// 0 is none), and back; none for 0 and for any code not listed.
int32_t PowerupCode(Powerup powerup);
std::optional<Powerup> PowerupFromCode(int32_t code);

// The power id a chip of this kind carries (Chip::powerId): its power-up code, 0 for a
// plain chip and for none. It is also the index of the kind's match weight
// (Chip::GetPotencial), and the value the field's powerUps grid records for the chip.
int32_t PowerId(ChipType type);

// The name, for test failures.
std::ostream& operator<<(std::ostream& out, ChipType type);

} // namespace chipfall
