/*
 * Sets up the animator: the base creation runs first, then this object is published as main.
 */
#include "game/input/animation_assistant.hpp"

#include "engine/runtime.hpp"
#include "game/chips/bomb_mix_effect.hpp"
#include "game/board/chip.hpp"

namespace chipfall {

void AnimationAssistant::OnCreate() {
  ChipAnimator::OnCreate();
  main = this;
}

void AnimationAssistant::OnStart() { BombMixEffect::Initialize(); }

} // namespace chipfall
