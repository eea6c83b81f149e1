#pragma once

#include "engine/core/math.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite.hpp"

#include <string>

namespace engine {

enum class TextAlign {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

// A line of text. Under a Canvas it is laid out in its RectTransform's rectangle and
// fontSize is in canvas units; there "\n" starts a new line (the block of lines is
// placed by the alignment). Anywhere else it is drawn in the world, centred on its
// object with the world layers' sorting, and fontSize is hundredths of a world unit
// (times the object's scale), like a sprite of 100 pixels per unit.
class Text : public ComponentOf<Text, Renderer> {
public:
  std::string text;
  float fontSize = 32.0f;
  Color color;
  TextAlign alignment = TextAlign::MiddleCenter;
  bool bold = false;
  bool shadow = false; // a soft drop shadow for legibility on busy backgrounds
};

// A picture (or, without a sprite, a plain rectangle) filling its RectTransform.
// fillAmount below 1 shows only that share of it, from the left.
class Image : public ComponentOf<Image> {
public:
  SpritePtr sprite;
  Color color;
  float fillAmount = 1.0f;
  bool preserveAspect = false;
  bool raycastTarget = true; // takes pointer presses (blocks the board beneath it)
};

// A horizontal bar showing a value in [0, 1]: the background over the whole rectangle
// and the fill over the value's share of it.
class Slider : public ComponentOf<Slider> {
public:
  SpritePtr background;
  SpritePtr fill;
  Color backgroundColor{0.15f, 0.15f, 0.2f, 1.0f};
  Color fillColor{0.95f, 0.75f, 0.25f, 1.0f};

  float Value() const { return value_; }
  // Out-of-range values (and NaN, from a score bar whose maximum is 0) are clamped.
  void SetValue(float v) { value_ = v >= 0.0f ? (v <= 1.0f ? v : 1.0f) : 0.0f; }

private:
  float value_ = 0.0f;
};

} // namespace engine
