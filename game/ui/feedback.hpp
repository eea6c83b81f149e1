#pragma once

#include "game/ui/module.hpp"

#include "engine/render/ui/graphic.hpp"
#include "engine/scene/scene.hpp"
#include "game/goals/goal.hpp"
#include "game/level/level_profile.hpp"
#include "game/text/text_key.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace chipfall {

// What a level asks, as its goal says it: "Reach 200 points in 20 moves"; a level of
// several targets gives each target's line.
GoalText GoalOf(const LevelProfile& profile);

// Shows the level's goal for a moment over the board whenever a fresh board starts
// (a level start, a restart, the next level), then fades it out. It sits on an
// always-active object and switches its child "Box" on and off; the text is the
// LocalizedText under the box, and a level that shows its targets as a row shows it in the
// box's "Icons" too (the box grows to fit). It takes no presses.
class GoalPopup : public engine::ComponentOf<GoalPopup> {
public:
  static constexpr float kShowSeconds = 2.2f;
  static constexpr float kFadeSeconds = 0.4f;
  // The box's measures: the first line of the goal's text and each further one, the
  // margin around them, the row of icons.
  static constexpr float kFirstLineHeight = 80.0f;
  static constexpr float kLineHeight = 40.0f;
  static constexpr float kMargin = 40.0f;
  static constexpr float kRowHeight = 64.0f;
  // The goal's font size, unless its longest line needs a smaller one to fit.
  static constexpr float kFontSize = 26.0f;

  // Unscaled time of the last showing; negative before the first.
  float shownAt = -1.0f;

protected:
  void OnUpdate() override;

private:
  void Fit(engine::SceneObject& box, const GoalText& goal) const;

  uint64_t shownBoard_ = 0;
};

// The message of an end page that matches the result: on the win page "New best!" only
// when the win beat the kept best (empty otherwise), on the lose page "So close!" only
// when the goal was nearly reached (four fifths of the winning score, or at most two
// jelly left), else "Keep trying!". On a level that shows its targets as a row it says
// instead what each target came to ("2 red left, jelly: done"), a new best excepted.
class ResultMessage : public engine::ComponentOf<ResultMessage> {
public:
  // A summary longer than this many bytes is written smaller.
  static constexpr size_t kLongSummary = 30;

  bool win = false;

  // Nearly reached: the rule above, for the current level and session.
  static bool CloseToTheGoal(engine::Scene& scene);

protected:
  void OnEnable() override;

private:
  // The text's own size, kept the first time it is shown.
  float baseFontSize_ = -1.0f;
};

} // namespace chipfall
