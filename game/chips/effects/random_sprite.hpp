#pragma once

#include "game/chips/module.hpp"

#include "engine/render/sprite.hpp"
#include "engine/scene/scene.hpp"

#include <vector>

namespace chipfall {

// Picks one of several pictures for its object's sprite before the first frame, then
// removes itself.
class RandomSprite : public engine::ComponentOf<RandomSprite> {
public:
  std::vector<engine::SpritePtr> sprites;

protected:
  void OnStart() override;
};

} // namespace chipfall
