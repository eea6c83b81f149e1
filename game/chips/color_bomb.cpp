#include "game/chips/color_bomb.hpp"

#include "game/audio/audio_assistant.hpp"

namespace chipfall {

void ColorBomb::OnCreate() {
  Adopt("ColorBomb");
  birth = CurrentEvent();
  AudioAssistant::Shot("CreateColorBomb");
}

// STAND-IN until the power-up's own destruction is written: after the birth guard it
// leaves the board the way a plain chip does, playing its own clip and sound, and hits
// no area yet.
engine::Routine ColorBomb::DestroyChipFunction() {
  if (RefusedAtBirth(birth))
    co_return;
  co_await LeaveLikePlainChip("ColorBump", "ColorBombCrush");
}

} // namespace chipfall
