#pragma once

#include "game/board/module.hpp"

#include "engine/core/math.hpp"
#include "engine/render/animation.hpp"
#include "engine/render/ui/graphic.hpp"
#include "engine/scene/scene.hpp"

#include <array>
#include <cstdint>

namespace chipfall {

// A number that rises from a scored chip in the chip's colour. The template's default
// clip moves and fades the number; the bubble lives exactly as long as that clip.
class ScoreBubble : public engine::ComponentOf<ScoreBubble> {
public:
  // Shows the number: the first text on the object or below it, found on creation.
  engine::Ref<engine::Text> text;
  engine::Ref<engine::Animation> animationc;
  // Colour id of the scored chip, 0..5.
  int32_t colorID = 0;
  // Points shown.
  int32_t score = 0;

  // Text colour by colour id: red, green, blue, yellow, purple, orange.
  static constexpr std::array<engine::Color, 6> colors{{
      {1.0f, 0.3f, 0.3f, 1.0f},
      {0.3f, 1.0f, 0.3f, 1.0f},
      {0.3f, 0.8f, 1.0f, 1.0f},
      {1.0f, 1.0f, 0.3f, 1.0f},
      {1.0f, 0.3f, 1.0f, 1.0f},
      {1.0f, 0.6f, 0.3f, 1.0f},
  }};

  // A copy of the template "ScoreBubble" at trans's world position showing score in the
  // colour of id. Returns none without a catalogue or template (the score stands anyway).
  static ScoreBubble* Bubbling(int32_t score, const engine::SceneObject& trans, int32_t id);

protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
};

} // namespace chipfall
