#pragma once

#include "engine/scene/component.hpp"

namespace engine {

// The root of a screen-space panel tree. Everything below it with a RectTransform is laid
// out against the whole screen and drawn after the world, canvases by sortingOrder.
//
// Layout units are canvas units: with referenceHeight > 0, the screen height is that many
// units whatever its pixel height (so a layout made for 960 rows looks the same at 1920);
// with 0, one unit is one pixel.
class Canvas : public ComponentOf<Canvas> {
public:
  int sortingOrder = 0;
  float referenceHeight = 960.0f;

  // Screen pixels per canvas unit on a screen of that height.
  float ScaleFactor(int screenHeight) const {
    return referenceHeight > 0.0f ? static_cast<float>(screenHeight) / referenceHeight : 1.0f;
  }
};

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
