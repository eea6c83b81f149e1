#pragma once

#include "game/ui/module.hpp"

#include "engine/render/sprite.hpp"
#include "engine/render/ui/graphic.hpp"
#include "engine/scene/scene.hpp"
#include "game/ui/level_button.hpp"
#include "game/ui/star_type.hpp"

namespace chipfall {

// One star on a level button, full when the level's best stored score
// ("Best_Score_" + n) reaches that star's score, worked out each time it is shown.
class ScoreStarFromMemory : public engine::ComponentOf<ScoreStarFromMemory> {
public:
  // On the same object.
  engine::Ref<engine::Image> image;
  engine::SpritePtr fullStar;
  engine::SpritePtr emptyStar;
  StarType starType = StarType::First;
  // The nearest level button among the object and its ancestors.
  engine::Ref<LevelButton> button;

protected:
  void OnCreate() override;
  void OnEnable() override;
};

} // namespace chipfall
