/*
 * Picks the full or empty sprite at each enable, from the image and button found once at creation
 * and the best score in the store.
 */
#include "game/ui/score_star_from_memory.hpp"

#include "engine/runtime.hpp"

#include <string>

namespace chipfall {

void ScoreStarFromMemory::OnCreate() {
  image = Object().GetComponent<engine::Image>();
  for (engine::SceneObject* o = &Object(); o; o = o->Parent())
    if (LevelButton* b = o->GetComponent<LevelButton>()) {
      button = b;
      break;
    }
}

void ScoreStarFromMemory::OnEnable() {
  const LevelButton* owner = button.Get();
  engine::Image* picture = image.Get();
  if (!owner || !picture)
    return;
  const int32_t needed = StarScore(starType, owner->profile.get());
  const int32_t best = World().store.GetInt("Best_Score_" + std::to_string(owner->GetNumber()));
  // Equality counts: a best of 500 fills a star that needs 500.
  picture->sprite = best >= needed ? fullStar : emptyStar;
}

} // namespace chipfall
