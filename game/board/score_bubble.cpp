/*
 * Shows a scored number as a short-lived copy of a template. Bubbling makes the copy and hands it
 * the score and colour id, OnStart turns them into text, and OnUpdate destroys the object once its
 * animation stops.
 */
#include "game/board/score_bubble.hpp"

#include "engine/runtime.hpp"
#include "game/board/template_copy.hpp"

#include <string>

namespace chipfall {

ScoreBubble* ScoreBubble::Bubbling(int32_t score, const engine::SceneObject& trans, int32_t id) {
  engine::SceneObject* copy = effects::CopyOfTemplate("ScoreBubble", trans.Position());
  if (!copy)
    return nullptr;
  ScoreBubble* bubble = copy->GetComponent<ScoreBubble>();
  if (!bubble)
    return nullptr;
  // OnStart reads these values, so they have to be set before it runs.
  bubble->colorID = id;
  bubble->score = score;
  return bubble;
}

void ScoreBubble::OnCreate() {
  animationc = Object().GetComponent<engine::Animation>();
  text = Object().GetComponentInChildren<engine::Text>(true);
}

void ScoreBubble::OnStart() {
  engine::Text* t = text.Get();
  if (!t)
    return;
  t->text = std::to_string(score);
  // An id off the table keeps the template's own colour rather than reading past it.
  if (colorID >= 0 && colorID < static_cast<int32_t>(colors.size()))
    t->color = colors[static_cast<size_t>(colorID)];
}

void ScoreBubble::OnUpdate() {
  const engine::Animation* animation = animationc.Get();
  // A bubble without an animation goes at its first update.
  if (!animation || !animation->IsPlaying())
    World().scene.Destroy(&Object());
}

} // namespace chipfall
