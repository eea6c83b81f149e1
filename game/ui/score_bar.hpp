#pragma once

#include "game/ui/module.hpp"

#include "engine/render/sprite.hpp"
#include "engine/render/ui/graphic.hpp"
#include "engine/render/ui/rect_transform.hpp"
#include "engine/scene/scene.hpp"
#include "game/ui/star_type.hpp"

#include <cstdint>

namespace chipfall {

// The score bar: filled to score / third star score, following the score over about a
// third of the difference per second.
class ScoreBar : public engine::ComponentOf<ScoreBar> {
public:
  engine::Ref<engine::Slider> slider;
  float target = 0.0f;
  float current = 0.0f;
  int32_t max = 0;

protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnUpdate() override;
};

// A notch on the score bar at the star's score, when shown. Anchor it to the left edge
// of the bar with a left pivot; it keeps its vertical position.
class ScoreBarNotch : public engine::ComponentOf<ScoreBarNotch> {
public:
  engine::Ref<engine::RectTransform> rect;
  StarType star = StarType::First;

protected:
  void OnCreate() override;
  void OnEnable() override;
};

// One of the three stars of the in-game bar: empty when shown, full once the score has
// reached its star score (looked at every 0.5 s of unscaled time), then full until shown
// again.
class ScoreStar : public engine::ComponentOf<ScoreStar> {
public:
  engine::Ref<engine::Image> image;
  float lastUpdate = 0.0f;
  bool filled = false;
  engine::SpritePtr fullStar;
  engine::SpritePtr emptyStar;
  StarType starType = StarType::First;

protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnUpdate() override;
};

} // namespace chipfall
