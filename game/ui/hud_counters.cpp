#include "game/ui/hud_counters.hpp"

#include "game/level/level_profile.hpp"

#include "engine/render/ui/rect_transform.hpp"
#include "engine/runtime.hpp"
#include "game/audio/audio_assistant.hpp"
#include "game/board/jelly.hpp"
#include "game/board/session_state.hpp"
#include "game/text/language.hpp"
#include "game/ui/target_row.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace chipfall {

// Rounding away from current keeps integer callers moving: from 0 to 100 with share 0.016 the step
// is 1.6 and the result 2. Going from 100 down to 0 gives 98.4, then 98. Between whole numbers the
// rounding cannot pass the target.
float CountTowards(float current, float target, float share) {
  const float gap = target - current;
  // The step is a share of the distance: always towards the target, however the score
  // moved (a new level can bring it down while the counter is shown).
  const float step = std::fabs(gap) * share;
  // Covers equal values, and a share of 1 or more after a long frame, which would otherwise
  // overshoot.
  if (std::fabs(gap) <= step)
    return target;
  const float next = current + (gap > 0.0f ? step : -step);
  return gap > 0.0f ? std::ceil(next) : std::floor(next);
}

namespace {

// A level file's name without its extension, cut to a length the bar can show.
std::string FileLabel(const std::string& fileName) {
  constexpr size_t kLongest = 20;
  std::string name = std::filesystem::path(fileName).stem().string();
  if (name.size() > kLongest)
    name = name.substr(0, kLongest - 3) + "...";
  return name;
}

} // namespace

void LevelCounter::OnCreate() {
  engine::Text* text = Object().GetComponent<engine::Text>();
  label = text;
  if (text)
    fontSize_ = text->fontSize;
}

void LevelCounter::OnEnable() {
  engine::Text* text = label.Get();
  if (!text)
    return;
  shownRevision_ = LanguageRevision();
  const LevelProfile* level = LevelProfile::main.get();
  if (!level)
    text->text.clear();
  else if (level->level == 0 && !level->fileName.empty())
    text->text = FileLabel(level->fileName);
  else
    text->text = Format(TextKey::LevelNumber, {std::to_string(level->level)});
  // A file name is set small enough to stay inside the label (a glyph about 0.6 of the size).
  text->fontSize = fontSize_;
  const auto* rect = Object().GetComponent<engine::RectTransform>();
  if (rect && !text->text.empty() && level && level->level == 0)
    text->fontSize = std::min(fontSize_, rect->RectSize().x / (0.6f * static_cast<float>(text->text.size())));
}

void LevelCounter::OnUpdate() {
  if (shownRevision_ != LanguageRevision())
    OnEnable();
}

void MoveCounter::OnCreate() {
  label = Object().GetComponent<engine::Text>();
  if (label)
    calmColor = label->color;
}

void MoveCounter::OnUpdate() {
  engine::Text* text = label.Get();
  if (!text || !SessionState::main)
    return;
  const int32_t moves = SessionState::main->movesCount();
  text->text = std::to_string(moves);
  const bool low = moves > 0 && moves <= kLowMoves;
  text->color = low ? kWarning : calmColor;
  const float pulse =
      low ? 1.0f + 0.1f * std::sin(static_cast<float>(World().time.unscaledTime) * 7.0f) : 1.0f;
  Object().SetLocalScale({pulse, pulse, 1.0f});
}

void TargetScoreCounter::OnCreate() { label = Object().GetComponent<engine::Text>(); }

void TargetScoreCounter::OnEnable() {
  engine::Text* text = label.Get();
  if (text && LevelProfile::main)
    text->text = std::to_string(LevelProfile::main->firstStarScore);
}

void JellyCounter::OnCreate() { label = Object().GetComponent<engine::Text>(); }

// The very low time makes the interval check in OnUpdate pass at once, so the bar does not open
// with an old count.
void JellyCounter::OnEnable() {
  lastUpdate = -9e9f;
  OnUpdate();
}

void JellyCounter::OnUpdate() {
  const float now = static_cast<float>(World().time.unscaledTime);
  if (now < lastUpdate + 0.3f)
    return;
  lastUpdate = now;
  count = static_cast<int32_t>(World().scene.FindObjectsOfType<Jelly>().size());
  if (engine::Text* text = label.Get())
    text->text = std::to_string(count);
}

void ScoreCounter::OnCreate() { label = Object().GetComponent<engine::Text>(); }

void ScoreCounter::OnEnable() {
  if (SessionState::main)
    current = SessionState::main->score();
}

void ScoreCounter::OnUpdate() {
  if (!SessionState::main)
    return;
  target = SessionState::main->score();
  current = static_cast<int32_t>(CountTowards(static_cast<float>(current), static_cast<float>(target),
                                              updateSpeed * World().time.deltaTime));
  if (engine::Text* text = label.Get())
    text->text = std::to_string(current);
}

void Timer::OnCreate() { label = Object().GetComponent<engine::Text>(); }

void Timer::OnEnable() { StartRoutine(WarningRoutine()); }

// Ends the warning routine, so hiding and showing the timer cannot leave two of them sounding
// together.
void Timer::OnDisable() { StopAllRoutines(); }

void Timer::OnUpdate() {
  engine::Text* text = label.Get();
  if (text && SessionState::main)
    text->text = ToTimerFormat(std::max(0.0f, SessionState::main->timeLeft()));
}

// Also stores the parts in min and sec: 75.9 gives 1 and 15, so "01:15". The caller has already
// raised negative times to 0.
std::string Timer::ToTimerFormat(float t) {
  min = std::floor(t / 60.0f);
  sec = std::floor(t - min * 60.0f);
  auto twoDigits = [](float v) {
    const std::string s = std::to_string(static_cast<long long>(v));
    return s.size() < 2 ? "0" + s : s;
  };
  return twoDigits(min) + ":" + twoDigits(sec);
}

engine::Routine Timer::WarningRoutine() {
  co_await engine::NextFrame{};
  while (SessionState::main && SessionState::main->timeLeft() > 10.0f)
    co_await engine::Seconds{0.1f};
  while (SessionState::main && SessionState::main->timeLeft() > 0.0f) {
    AudioAssistant::Shot("TimeWarrning");
    co_await engine::Seconds{1.0f};
  }
}

void ModeMask::OnEnable() {
  const bool visible =
      LevelProfile::main &&
      std::find(visibleMask.begin(), visibleMask.end(), LevelProfile::main->target) != visibleMask.end() &&
      !(hiddenByTargetRow && LevelShowsTargetRow(LevelProfile::main.get()));
  const auto children = Object().Children();
  for (engine::SceneObject* child : children)
    child->SetActive(visible);
}

} // namespace chipfall
