#pragma once

#include "game/chips/module.hpp"

#include "engine/scene/scene.hpp"

#include <string>

namespace chipfall {

// Lets an animation clip switch its object to another clip: a clip event
// "PlayAnimation" with the clip's name as argument cross-fades to that clip.
class ChipAnimationEvent : public engine::ComponentOf<ChipAnimationEvent> {
public:
  // Cross-fades the object's animation to the clip name over 0.2 s.
  void PlayAnimation(const std::string& name);

  static constexpr float kFadeLength = 0.2f;

  const engine::OperationTable* Operations() const override;

private:
  void PlayAnimationMessage(const engine::MessageArg& arg);
};

} // namespace chipfall
