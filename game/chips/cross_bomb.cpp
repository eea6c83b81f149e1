#include "game/chips/cross_bomb.hpp"

#include "game/board/chip.hpp"
#include "game/board/field_assistant.hpp"

namespace chipfall {

void CrossBomb::OnCreate() { birth = Born(ChipType::CrossBomb, "CreateCrossBomb"); }

engine::Routine CrossBomb::DestroyChipFunction() {
  if (RefusedAtBirth(birth))
    co_return;
  StartLeaving("CrossBump", "CrossBombCrush");

  int sx = -1;
  int sy = -1;
  const bool held = HeldCell(sx, sy);
  if (Chip* c = chip.Get())
    c->ParentRemove();
  co_await engine::Seconds{0.3f};

  // A line bomb that held no cell has no row or column to hit.
  if (FieldAssistant* field = FieldAssistant::main.Get(); field && held) {
    field->JellyCrush(sx, sy);
    // In board order from edge to edge, not outwards from the bomb, all in this frame;
    // holes and walls stop nothing.
    for (int x = 0; x < FieldAssistant::width(); ++x)
      if (x != sx)
        HitCell(*field, x, sy);
    for (int y = 0; y < FieldAssistant::height(); ++y)
      if (y != sy)
        HitCell(*field, sx, y);
  }
  Explode(5.0f, 10.0f);
  co_await engine::Seconds{0.1f};

  matching(false);
  co_await AtTheEnd("CrossBump");
  if (!held)
    co_return;
  // The object goes at the end of this frame; its own cell takes its hits now.
  if (FieldAssistant* field = FieldAssistant::main.Get()) {
    field->BlockCrush(sx, sy, false);
    field->JellyCrush(sx, sy);
  }
}

void CrossBomb::HitCell(FieldAssistant& field, int x, int y) {
  field.BlockCrush(x, y, false);
  field.JellyCrush(x, y);
  CrushChipAt(x, y, 0.5f);
}

} // namespace chipfall
