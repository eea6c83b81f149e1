#pragma once

#include "game/boosters/module.hpp"

#include "engine/scene/scene.hpp"
#include "game/level/level_kinds.hpp"

#include <utility>
#include <vector>

namespace chipfall {

// The parent of the booster buttons: shows only those whose modeMask holds the current
// level's goal, each time it is shown.
class BoosterList : public engine::ComponentOf<BoosterList> {
public:
  // One (goal, child) pair per goal in each child's modeMask, children in order.
  std::vector<std::pair<FieldTarget, engine::Ref<engine::SceneObject>>> pairs;

  void Initialize();
  // Hides every child, then shows those paired with LevelProfile::main's goal (none
  // without a level).
  void Refresh();

protected:
  void OnCreate() override { Initialize(); }
  void OnEnable() override { Refresh(); }
};

} // namespace chipfall
