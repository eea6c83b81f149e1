#include "game/board/slot.hpp"
#include "game/board/slot_gravity.hpp"

namespace chipfall {

bool Slot::GetShadow() const {
  const SlotGravity* g = slotGravity.Get();
  return g && g->shadow;
}

bool Slot::GetChipShadow() const {
  // The run of gravity cells straight up; it ends at a wall, a hole or a blocker, not at
  // an empty cell.
  for (const Slot* s = (*this)[Side::Top]; s && s->gravity; s = (*s)[Side::Top])
    if (s->GetChip())
      return true;
  return false;
}

} // namespace chipfall
