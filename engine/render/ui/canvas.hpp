#pragma once

#include "engine/scene/component.hpp"

namespace engine {

// The root of a screen-space panel tree. Everything below it with a RectTransform is laid
// out against the whole screen and drawn after the world, canvases by sortingOrder.
//
// The canvas covers the screen less its safe area (Input::SafeArea). Layout units are
// canvas units: with referenceHeight > 0, that area's height is that many units whatever
// its pixel height (so a layout made for 960 rows looks the same at 1920); with
// referenceWidth > 0 as well, the scale is the smaller of the two, so a box of
// referenceWidth x referenceHeight units always fits and a narrower or wider screen only
// adds units on one side. With both 0, one unit is one pixel.
class Canvas : public ComponentOf<Canvas> {
public:
  int sortingOrder = 0;
  float referenceHeight = 960.0f;
  float referenceWidth = 0.0f;

  // Screen pixels per canvas unit on an area of that many pixels.
  float ScaleFactor(float width, float height) const {
    float f = referenceHeight > 0.0f ? height / referenceHeight : 1.0f;
    if (referenceWidth > 0.0f && width / referenceWidth < f)
      f = width / referenceWidth;
    return f > 0.0f ? f : 1.0f;
  }
};

// A node with it covers the whole screen, the safe area too, whatever its parent: the
// shades behind pop-ups and menus, which should also darken what is under a notch.
class CoverScreen : public ComponentOf<CoverScreen> {};

// Fades (and can switch off clicks for) a whole subtree of UI at once. Without
// blocksRaycasts its subtree takes no presses at all: they reach what lies beneath, UI
// or board. With ignoreParentGroups the groups above it count for nothing in its
// subtree.
class CanvasGroup : public ComponentOf<CanvasGroup> {
public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;
};

} // namespace engine
