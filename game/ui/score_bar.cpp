#include "game/ui/score_bar.hpp"

#include "engine/runtime.hpp"
#include "game/board/session_state.hpp"
#include "game/level/level_profile.hpp"
#include "game/ui/hud_counters.hpp"

namespace chipfall {

void ScoreBar::OnCreate() { slider = Object().GetComponent<engine::Slider>(); }

void ScoreBar::OnEnable() {
  if (!SessionState::main)
    return;
  current = static_cast<float>(SessionState::main->score());
  if (LevelProfile::main)
    max = LevelProfile::main->thirdStarScore;
}

void ScoreBar::OnUpdate() {
  if (!SessionState::main)
    return;
  target = static_cast<float>(SessionState::main->score());
  current = CountTowards(current, target, World().time.deltaTime / 3.0f);
  // The slider clamps, so a level without a third star score shows an empty bar.
  if (engine::Slider* s = slider.Get())
    s->SetValue(max > 0 ? current / static_cast<float>(max) : 0.0f);
}

void ScoreBarNotch::OnCreate() { rect = Object().GetComponent<engine::RectTransform>(); }

void ScoreBarNotch::OnEnable() {
  engine::RectTransform* r = rect.Get();
  engine::SceneObject* parent = Object().Parent();
  auto* parentRect = parent ? parent->GetComponent<engine::RectTransform>() : nullptr;
  // A third star score of 0 would divide by zero below, so the notch then keeps its position.
  if (!r || !parentRect || !LevelProfile::main || LevelProfile::main->thirdStarScore <= 0)
    return;
  const float share =
      static_cast<float>(StarScore(star)) / static_cast<float>(LevelProfile::main->thirdStarScore);
  // A share of 0.5 on a parent 400 wide with a notch 20 wide gives 200 - 10 = 190.
  r->anchoredPosition.x = share * parentRect->RectSize().x - 0.5f * r->RectSize().x;
}

void ScoreStar::OnCreate() { image = Object().GetComponent<engine::Image>(); }

// Clears the star from the last level, since OnUpdate never empties a filled one.
void ScoreStar::OnEnable() {
  lastUpdate = 0.0f;
  filled = false;
  if (engine::Image* i = image.Get())
    i->sprite = emptyStar;
}

void ScoreStar::OnUpdate() {
  if (filled)
    return;
  const float now = static_cast<float>(World().time.unscaledTime);
  if (now < lastUpdate + 0.5f)
    return;
  lastUpdate = now;
  filled = SessionState::main && LevelProfile::main && StarScore(starType) <= SessionState::main->score();
  if (filled)
    if (engine::Image* i = image.Get())
      i->sprite = fullStar;
}

} // namespace chipfall
