#pragma once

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
  engine::Routine DestroyChipFunction() override;

protected:
  void OnCreate() override;
};

} // namespace chipfall
