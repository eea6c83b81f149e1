/*
 * Turns the clip-event message into a cross-fade: the operation table routes it to
 * PlayAnimationMessage, which unwraps the string for PlayAnimation.
 */
#include "game/chips/effects/chip_animation_event.hpp"

#include "engine/render/animation.hpp"
#include "game/level/messages.hpp"

namespace chipfall {

void ChipAnimationEvent::PlayAnimation(const std::string& name) {
  if (auto* animation = Object().GetComponent<engine::Animation>())
    animation->CrossFade(name, kFadeLength);
}

void ChipAnimationEvent::PlayAnimationMessage(const engine::MessageArg& arg) {
  // Clip events carry their argument as a string; anything else names no clip.
  if (const auto* name = std::any_cast<std::string>(&arg))
    PlayAnimation(*name);
}

const engine::OperationTable* ChipAnimationEvent::Operations() const {
  // Static, so one table is built on the first call and shared by all instances, and the returned
  // pointer outlives the call.
  static const engine::OperationTable table = engine::Operations<ChipAnimationEvent>().On(
      messages::kPlayAnimation, &ChipAnimationEvent::PlayAnimationMessage);
  return &table;
}

} // namespace chipfall
