#include "game/ui/feedback.hpp"

#include "engine/render/ui/canvas.hpp"
#include "engine/runtime.hpp"
#include "game/board/activity.hpp"
#include "game/board/session_state.hpp"
#include "game/goals/goal_registry.hpp"
#include "game/text/language.hpp"
#include "game/text/localized_text.hpp"

#include <algorithm>

namespace chipfall {

GoalText GoalOf(const LevelProfile& profile) {
  return GoalRegistry::TargetsOf(profile).front()->Text(profile);
}

void GoalPopup::OnUpdate() {
  const SessionState* session = SessionState::main.Get();
  const bool playing = session && session->isPlaying;
  // A fresh board: the board generation moved on since the last showing and play is on
  // (a shuffle stops and restarts play on the same board).
  const uint64_t board = ActivityCounters::Current().Board();
  const bool fresh = playing && board != shownBoard_ && LevelProfile::main;
  if (fresh)
    shownBoard_ = board;
  const float now = static_cast<float>(World().time.unscaledTime);
  engine::SceneObject* box = Object().FindChild("Box");
  if (!box)
    return;
  if (fresh) {
    shownAt = now;
    const GoalText goal = GoalOf(*LevelProfile::main);
    box->SetActive(true);
    for (LocalizedText* text : box->GetComponentsInChildren<LocalizedText>())
      text->Show(goal.key, goal.values);
  }
  const float age = shownAt < 0.0f ? 1e9f : now - shownAt;
  // Only over the running board: a page that stops the game clock hides it.
  const bool visible = playing && World().time.timeScale > 0.0f && age < kShowSeconds + kFadeSeconds;
  if (box->ActiveSelf() != visible)
    box->SetActive(visible);
  if (auto* group = Object().GetComponent<engine::CanvasGroup>())
    group->alpha =
        visible ? std::clamp((kShowSeconds + kFadeSeconds - age) / kFadeSeconds, 0.0f, 1.0f) : 0.0f;
}

bool ResultMessage::CloseToTheGoal(engine::Scene& scene) {
  const SessionState* session = SessionState::main.Get();
  return LevelProfile::main && session && AllClose(session->play(), scene);
}

void ResultMessage::OnEnable() {
  auto* text = Object().GetComponent<engine::Text>();
  if (!text)
    return;
  if (win)
    text->text = SessionState::main && SessionState::main->newBest ? Tr(TextKey::NewBest) : std::string();
  else
    text->text = Tr(CloseToTheGoal(World().scene) ? TextKey::LoseClose : TextKey::LoseTryAgain);
}

} // namespace chipfall
