#pragma once

#include "engine/core/math.hpp"
#include "game/chips/chip_kind.hpp"

#include <cstdint>

namespace chipfall {

// A bomb: destroys the eight cells around it.
class SimpleBomb : public engine::ComponentOf<SimpleBomb, ChipKind> {
public:
  // The session's event count when the power-up was made; it refuses destruction in
  // that same event.
  int32_t birth = 0;

  engine::Routine DestroyChipFunction() override;

protected:
  void OnCreate() override;
};

} // namespace chipfall
