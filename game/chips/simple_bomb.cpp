/*
 * Runs a bomb's destruction as a timed routine: it gives up its cell, waits, hits its own jelly
 * and the eight neighbours, then pushes nearby chips and ends.
 */
#include "game/chips/simple_bomb.hpp"

#include "game/board/chip.hpp"
#include "game/board/field_assistant.hpp"

#include <array>
#include <utility>

namespace chipfall {

void SimpleBomb::OnCreate() { birth = Born(ChipType::SimpleBomb, "CreateBomb"); }

engine::Routine SimpleBomb::DestroyChipFunction() {
  if (RefusedAtBirth(birth))
    co_return;
  StartLeaving("SimpleBump", "BombCrush");

  int sx = -1;
  int sy = -1;
  // Read before ParentRemove takes the chip out of its cell; the blast still needs these
  // coordinates after the wait.
  const bool held = HeldCell(sx, sy);
  if (Chip* c = chip.Get())
    c->ParentRemove();
  co_await engine::Seconds{0.3f};

  // A bomb that held no cell has no area to hit.
  FieldAssistant* field = FieldAssistant::main.Get();
  if (field && held) {
    // The bomb's own cell is not in the list below, so its jelly is hit here.
    field->JellyCrush(sx, sy);
    // Clockwise from the cell above; y grows upwards.
    static constexpr std::array<std::pair<int, int>, 8> around{
        {{0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}}};
    for (const auto& [dx, dy] : around)
      NeighborMustDie(sx + dx, sy + dy);
  }
  Explode(3.0f, 25.0f);
  co_await engine::Seconds{0.1f};

  matching(false);
  co_await AtTheEnd("SimpleBump");
}

void SimpleBomb::NeighborMustDie(int x, int y) {
  FieldAssistant* field = FieldAssistant::main.Get();
  if (!field || !field->GetSlot(x, y))
    return;
  CrushChipAt(x, y, 0.5f);
  field->BlockCrush(x, y, false);
  field->JellyCrush(x, y);
}

} // namespace chipfall
