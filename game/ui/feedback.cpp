#include "game/ui/feedback.hpp"

#include "engine/render/ui/canvas.hpp"
#include "engine/render/ui/rect_transform.hpp"
#include "engine/runtime.hpp"
#include "game/board/activity.hpp"
#include "game/board/session_state.hpp"
#include "game/goals/goal_registry.hpp"
#include "game/text/language.hpp"
#include "game/text/localized_text.hpp"
#include "game/ui/target_row.hpp"

#include <algorithm>
#include <string_view>

namespace chipfall {

GoalText GoalOf(const LevelProfile& profile) {
  const std::vector<const Goal*> targets = GoalRegistry::TargetsOf(profile);
  if (targets.size() == 1)
    return targets.front()->Text(profile);
  std::string lines;
  for (const Goal* goal : targets) {
    const GoalText text = goal->Text(profile);
    if (!lines.empty())
      lines += "\n";
    lines += Format(text.key, text.values);
  }
  return {TextKey::GoalLines, {lines}};
}

namespace {

// About how wide a line of text is, in font sizes: a Latin letter about half of one, a
// Chinese character (three bytes) a whole one.
float LineWidthInFontSizes(std::string_view line) {
  float width = 0.0f;
  for (const char c : line) {
    const auto byte = static_cast<unsigned char>(c);
    width += byte < 0x80 ? 0.56f : 1.0f / 3.0f;
  }
  return width;
}

float WidestLine(const std::string& text) {
  float widest = 0.0f;
  size_t start = 0;
  while (start <= text.size()) {
    const size_t end = std::min(text.find('\n', start), text.size());
    widest = std::max(widest, LineWidthInFontSizes(std::string_view(text).substr(start, end - start)));
    start = end + 1;
  }
  return widest;
}

} // namespace

// A level of one goal keeps the box as it was built; one that shows a row of targets
// makes room for the row and for a line of each target.
void GoalPopup::Fit(engine::SceneObject& box, const GoalText& goal) const {
  const bool row = LevelShowsTargetRow(LevelProfile::main.get());
  const auto lines = static_cast<float>(
      goal.values.empty() ? 1 : 1 + std::count(goal.values.front().begin(), goal.values.front().end(), '\n'));
  const float text = kFirstLineHeight + kLineHeight * (lines - 1.0f);
  if (auto* rect = box.GetComponent<engine::RectTransform>())
    rect->sizeDelta.y = text + kMargin + (row ? kRowHeight : 0.0f);
  if (engine::SceneObject* label = box.FindChild("Goal"))
    if (auto* rect = label->GetComponent<engine::RectTransform>()) {
      rect->sizeDelta.y = text;
      rect->anchoredPosition.y = row ? -kRowHeight * 0.5f : 0.0f;
      // A long goal of several targets is written smaller rather than past the box.
      if (auto* words = label->GetComponent<engine::Text>()) {
        const float widest = row ? WidestLine(Format(goal.key, goal.values)) : 0.0f;
        words->fontSize = widest > 0.0f ? std::min(kFontSize, rect->sizeDelta.x / widest) : kFontSize;
      }
    }
  if (engine::SceneObject* icons = box.FindChild("Icons"))
    if (auto* rect = icons->GetComponent<engine::RectTransform>())
      rect->anchoredPosition.y = text * 0.5f;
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
    Fit(*box, goal);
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
  if (baseFontSize_ < 0.0f)
    baseFontSize_ = text->fontSize;
  text->fontSize = baseFontSize_;
  const SessionState* session = SessionState::main.Get();
  const bool newBest = session && session->newBest;
  // A level of several targets, or of one without a box, says what each came to.
  if (session && LevelShowsTargetRow(LevelProfile::main.get()) && !(win && newBest)) {
    text->text = TargetsSummary(AllCounts(session->play(), World().scene));
    if (text->text.size() > kLongSummary)
      text->fontSize = baseFontSize_ * 0.75f;
    return;
  }
  if (win)
    text->text = newBest ? Tr(TextKey::NewBest) : std::string();
  else
    text->text = Tr(CloseToTheGoal(World().scene) ? TextKey::LoseClose : TextKey::LoseTryAgain);
}

} // namespace chipfall
