#pragma once

#include "engine/core/math.hpp"
#include "engine/input/input.hpp"
#include "engine/scene/component.hpp"

namespace engine {

class SceneObject;

// A rectangle on the screen in pixels, origin bottom-left.
struct ScreenRect {
  float x = 0.0f;
  float y = 0.0f;
  float w = 0.0f;
  float h = 0.0f;
  bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
  Vec2 Center() const { return {x + 0.5f * w, y + 0.5f * h}; }
};

// An anchored rectangle, laid out against the parent's rectangle (or the whole screen
// under a Canvas):
// - anchorMin / anchorMax pick a region of the parent (0..1 each way, origin bottom-left);
// - the size is that region's size plus sizeDelta;
// - the pivot (0..1 of this rectangle) is placed at the anchor region's point of the same
//   proportions, moved by anchoredPosition plus the object's local position (x, y), so
//   position tracks of animation clips slide UI too;
// - the object's local scale scales the rectangle about its pivot, and its children with it.
// Offsets and sizes are canvas units (see Canvas).
class RectTransform : public ComponentOf<RectTransform> {
public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 anchoredPosition;
  Vec2 sizeDelta{100.0f, 100.0f};
  Vec2 pivot{0.5f, 0.5f};

  // Stretches between the anchors with these edge insets (offsetMin from the lower-left
  // anchor corner, offsetMax from the upper-right one); pivot-independent.
  void SetOffsets(Vec2 offsetMin, Vec2 offsetMax);
  // A fixed-size rectangle anchored at one point of the parent.
  void Place(Vec2 anchor, Vec2 position, Vec2 size) {
    anchorMin = anchorMax = anchor;
    anchoredPosition = position;
    sizeDelta = size;
  }

  // This rectangle on the current screen (TheInput()'s size), in pixels.
  ScreenRect ScreenRectangle() const;
  // Its width and height in canvas units (sizes of the anchor region plus sizeDelta).
  Vec2 RectSize() const;
};

// Layout of one UI node: its rectangle in pixels and the pixel scale that canvas units
// have at that node (canvas scale times the local scales above it).
struct UiLayout {
  ScreenRect rect;
  Vec2 scale{1.0f, 1.0f};
};

// The screen a UI tree lays out on: its size in pixels and the edges kept clear.
struct UiScreen {
  int width = 0;
  int height = 0;
  ScreenInsets safe;
  ScreenRect Whole() const { return {0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)}; }
  // The whole screen less the insets (never less than nothing).
  ScreenRect Safe() const;
};

// The layout of any object on a screen of that size, with the safe area of the object's
// runtime (Input::SafeArea): an object with a Canvas covers the safe part of the screen,
// one with CoverScreen all of it; one without a RectTransform fills its parent; a
// RectTransform lays out as above.
UiLayout ResolveUiLayout(const SceneObject& object, int screenWidth, int screenHeight);
// The layout of a child given its parent's.
UiLayout ResolveUiLayout(const SceneObject& object, const UiLayout& parent, const UiScreen& screen);

} // namespace engine
