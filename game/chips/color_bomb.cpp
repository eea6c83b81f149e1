#include "game/chips/color_bomb.hpp"

#include "game/board/chip.hpp"
#include "game/board/field_assistant.hpp"
#include "game/chips/effects/lightning.hpp"

namespace chipfall {

void ColorBomb::OnCreate() { birth = Born(ChipType::ColorBomb, "CreateColorBomb"); }

engine::Routine ColorBomb::DestroyChipFunction() {
  if (RefusedAtBirth(birth))
    co_return;
  StartLeaving("ColorBump", "ColorBombCrush");

  const int width = FieldAssistant::width();
  const int height = FieldAssistant::height();
  int sx = -1;
  int sy = -1;
  const bool held = HeldCell(sx, sy);
  FieldAssistant* field = FieldAssistant::main.Get();
  if (field && held)
    field->JellyCrush(sx, sy);
  if (Chip* c = chip.Get())
    c->ParentRemove();

  // Aim: a bolt to every chip of the bomb's colour, column by column from the left.
  for (int x = 0; x < width; ++x)
    for (int y = 0; y < height; ++y)
      if (Chip* target = Target(x, y, sx, sy))
        Lightning::CreateLightning(3, &Object(), &target->Object(), color);
  co_await engine::Seconds{0.3f};

  // Strike whatever has the colour now: a chip that came in meanwhile is struck without a
  // bolt, one that left is spared. A chip already leaving, or a power-up that refuses in
  // its birth event, is not scored, but the blockers around it and its jelly are hit.
  for (int x = 0; x < width; ++x)
    for (int y = 0; y < height; ++y) {
      if (!Target(x, y, sx, sy))
        continue;
      CrushChipAt(x, y, 1.0f);
      if (FieldAssistant* f = FieldAssistant::main.Get()) {
        f->BlockCrush(x, y, true);
        f->JellyCrush(x, y);
      }
    }
  co_await engine::Seconds{0.1f};

  matching(false);
  co_await AtTheEnd("ColorBump");
}

Chip* ColorBomb::Target(int x, int y, int sx, int sy) const {
  if (x == sx && y == sy)
    return nullptr;
  const Chip* self = chip.Get();
  Chip* c = ChipAt(x, y);
  return self && c && c != self && c->id == self->id ? c : nullptr;
}

} // namespace chipfall
