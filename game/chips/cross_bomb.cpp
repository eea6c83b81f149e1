#include "game/chips/cross_bomb.hpp"

#include "game/audio/audio_assistant.hpp"

namespace chipfall {

void CrossBomb::OnCreate() {
  Adopt("CrossBomb");
  birth = CurrentEvent();
  AudioAssistant::Shot("CreateCrossBomb");
}

// STAND-IN until the power-up's own destruction is written: after the birth guard it
// leaves the board the way a plain chip does, playing its own clip and sound, and hits
// no area yet.
engine::Routine CrossBomb::DestroyChipFunction() {
  if (RefusedAtBirth(birth))
    co_return;
  co_await LeaveLikePlainChip("CrossBump", "CrossBombCrush");
}

} // namespace chipfall
