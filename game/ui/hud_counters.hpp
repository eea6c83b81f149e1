#pragma once

#include "game/ui/module.hpp"

#include "engine/render/ui/graphic.hpp"
#include "engine/scene/scene.hpp"
#include "game/level/level_kinds.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace chipfall {

// The counters of the in-game bar. Each sits on a text widget (found on its own object
// when created), reads the session record and the current level, and never changes game
// state.

// The level counter ("等级 N" / "Level N") when shown, again when the language changes;
// empty without a current level.
class LevelCounter : public engine::ComponentOf<LevelCounter> {
public:
  engine::Ref<engine::Text> label;

protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnUpdate() override;

private:
  int shownRevision_ = -1;
  // The label's own size, which a long file name is set smaller than.
  float fontSize_ = 0.0f;
};

// Moves left, every frame; over the last kLowMoves it turns warm and pulses.
class MoveCounter : public engine::ComponentOf<MoveCounter> {
public:
  static constexpr int32_t kLowMoves = 5;
  static constexpr engine::Color kWarning{1.0f, 0.45f, 0.3f, 1.0f};

  engine::Ref<engine::Text> label;
  // The text's own colour, kept while the moves are plenty.
  engine::Color calmColor;

protected:
  void OnCreate() override;
  void OnUpdate() override;
};

// The winning score (the first star score), when shown.
class TargetScoreCounter : public engine::ComponentOf<TargetScoreCounter> {
public:
  engine::Ref<engine::Text> label;

protected:
  void OnCreate() override;
  void OnEnable() override;
};

// Jelly objects left on the board, counted at most every 0.3 s of unscaled time.
class JellyCounter : public engine::ComponentOf<JellyCounter> {
public:
  engine::Ref<engine::Text> label;
  int32_t count = 0;
  float lastUpdate = 0.0f;

protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnUpdate() override;
};

// The score, counting up to the session's: each second covers updateSpeed of the
// remaining difference, rounded towards the score so that it arrives exactly.
class ScoreCounter : public engine::ComponentOf<ScoreCounter> {
public:
  engine::Ref<engine::Text> label;
  float updateSpeed = 1.0f;
  int32_t target = 0;
  int32_t current = 0;

protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnUpdate() override;
};

// Time left as mm:ss, and the "TimeWarrning" sound once a second over the last ten.
class Timer : public engine::ComponentOf<Timer> {
public:
  engine::Ref<engine::Text> label;
  float min = 0.0f;
  float sec = 0.0f;

  // Minutes and seconds, each at least two digits: 100 → "01:40", 6000 → "100:00".
  std::string ToTimerFormat(float t);

protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;

private:
  engine::Routine WarningRoutine();
};

// Shows its direct children only on levels whose goal is one of visibleMask (and, with
// hiddenByTargetRow, whose targets are not shown as a row in its place).
class ModeMask : public engine::ComponentOf<ModeMask> {
public:
  std::vector<FieldTarget> visibleMask;
  bool hiddenByTargetRow = false;

protected:
  void OnEnable() override;
};

// One step of a count-up: from current towards target by at most share × |target −
// current|, rounded towards target so the last steps still arrive.
float CountTowards(float current, float target, float share);

} // namespace chipfall
