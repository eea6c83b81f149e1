#pragma once

#include "game/chips/module.hpp"

#include <string>

namespace chipfall {

class Chip;

// The name a chip goes by in the dump, the tallies and fault reports: its kind's name,
// or, for a combination effect standing in its cell (a chip of no kind), the effect's
// name, which its object keeps from the template it was copied from.
std::string KindName(const Chip& chip);

} // namespace chipfall
