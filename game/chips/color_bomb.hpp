#pragma once

#include "game/chips/module.hpp"

#include "engine/core/math.hpp"
#include "game/chips/chip_kind.hpp"

#include <cstdint>

namespace chipfall {

// A colour bomb: destroys every chip of its colour.
class ColorBomb : public engine::ComponentOf<ColorBomb, ChipKind> {
public:
  // The session's event count when the power-up was made; it refuses destruction in
  // that same event.
  int32_t birth = 0;
  // Colour of the lightning bolts it draws; set in the template.
  engine::Color color;

  // Leaves its cell and draws a bolt to every chip of its colour at once; 0.3 s later
  // strikes every chip that has its colour then, 10 points each, with the blockers around
  // them and their jelly.
  engine::Routine DestroyChipFunction() override;

protected:
  void OnCreate() override;

private:
  // The chip of cell (x, y) when it has this bomb's colour and is not in the bomb's own
  // cell (sx, sy); otherwise none.
  Chip* Target(int x, int y, int sx, int sy) const;
};

} // namespace chipfall
