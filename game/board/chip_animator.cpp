/*
 * Applies explosion pushes and instant exchanges directly to the chips. Explode only adds to
 * impuls, which each chip's own motion later spends; SwapTwoItemNow sets positions, movement ids
 * and holders in one call.
 */
#include "game/board/chip_animator.hpp"

#include "engine/runtime.hpp"
#include "game/board/chip.hpp"
#include "game/board/session_state.hpp"
#include "game/board/slot.hpp"
#include "game/board/slot_for_chip.hpp"

namespace chipfall {

void ChipAnimator::Explode(engine::Vec3 center, float radius, float force) {
  for (Chip* chip : World().scene.FindObjectsOfType<Chip>()) {
    const engine::Vec3 offset = chip->Object().Position() - center;
    const float distance = offset.Magnitude();
    if (distance > radius)
      continue;
    const float rest = (radius - distance) / radius;
    // With radius 4, force 1 and a chip 2 away, rest is 0.5 and the push is 2 x 0.25 = 0.5; at the
    // rim it is 0.
    chip->impuls += offset * (force * rest * rest);
  }
}

void ChipAnimator::SwapTwoItemNow(Chip* a, Chip* b) {
  if (!a || !b || a == b)
    return;
  SlotForChip* slotA = a->parentSlot.Get();
  SlotForChip* slotB = b->parentSlot.Get();
  if (!slotA || !slotB)
    return;
  a->Object().SetPosition(slotB->Object().Position());
  b->Object().SetPosition(slotA->Object().Position());
  if (SessionState* session = SessionState::main.Get()) {
    a->movementID = session->GetMovementID();
    b->movementID = session->GetMovementID();
  }
  slotB->SetChip(a);
  slotA->SetChip(b);
}

} // namespace chipfall
