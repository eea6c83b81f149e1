/*
 * Looks up match weights from a fixed table, giving unlisted power ids 0.
 */
#include "game/board/chip.hpp"

namespace chipfall {

int32_t Chip::GetPotencial(int i) {
  switch (i) {
  case 0:
    return 1;
  case 1:
    return 7;
  case 2:
    return 12;
  case 3:
    return 30;
  default:
    return 0;
  }
}

} // namespace chipfall
