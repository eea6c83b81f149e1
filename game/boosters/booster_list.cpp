/*
 * Initialize flattens the children's goal masks into pairs and Refresh shows buttons from that
 * list alone, so Initialize has to run first, and again after a child or a mask changes.
 */
#include "game/boosters/booster_list.hpp"

#include "game/boosters/booster_button.hpp"
#include "game/level/level_profile.hpp"

namespace chipfall {

void BoosterList::Initialize() {
  pairs.clear();
  for (engine::SceneObject* child : Object().Children())
    if (const BoosterButton* button = child->GetComponent<BoosterButton>())
      for (FieldTarget goal : button->modeMask)
        pairs.emplace_back(goal, child);
}

void BoosterList::Refresh() {
  // A copy: hiding a child runs its steps.
  const std::vector<engine::SceneObject*> children = Object().Children();
  for (engine::SceneObject* child : children)
    child->SetActive(false);
  const LevelProfile* level = LevelProfile::main.get();
  if (!level)
    return;
  // A button with an empty modeMask has no pair and stays hidden.
  for (const auto& [goal, child] : pairs)
    if (goal == level->target)
      if (engine::SceneObject* object = child.Get())
        object->SetActive(true);
}

} // namespace chipfall
