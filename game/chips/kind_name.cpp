/*
 * Names a chip by its type, testing for the effect component just when the type is None.
 */
#include "game/chips/kind_name.hpp"

#include "game/board/chip.hpp"
#include "game/chips/bomb_mix_effect.hpp"

namespace chipfall {

std::string KindName(const Chip& chip) {
  if (chip.chipType == ChipType::None && chip.Object().GetComponent<BombMixEffect>())
    return chip.Object().Name();
  return std::string(ChipTypeName(chip.chipType));
}

} // namespace chipfall
