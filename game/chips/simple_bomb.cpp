#include "game/chips/simple_bomb.hpp"

#include "game/audio/audio_assistant.hpp"

namespace chipfall {

void SimpleBomb::OnCreate() {
  Adopt("SimpleBomb");
  birth = CurrentEvent();
  AudioAssistant::Shot("CreateBomb");
}

// STAND-IN until the power-up's own destruction is written: after the birth guard it
// leaves the board the way a plain chip does, playing its own clip and sound, and hits
// no area yet.
engine::Routine SimpleBomb::DestroyChipFunction() {
  if (RefusedAtBirth(birth))
    co_return;
  co_await LeaveLikePlainChip("SimpleBump", "BombCrush");
}

} // namespace chipfall
