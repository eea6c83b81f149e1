#include "game/input/animation_assistant.hpp"

#include "engine/runtime.hpp"
#include "game/board/chip.hpp"
#include "game/chips/bomb_mix_effect.hpp"

namespace chipfall {

void AnimationAssistant::OnCreate() {
  ChipAnimator::OnCreate();
  main = this;
  // Chip::Swap, the board's name for the player's swap, comes here.
  *Chip::swapHandler = &RequestSwap;
}

void AnimationAssistant::OnStart() { BombMixEffect::Initialize(); }

} // namespace chipfall
