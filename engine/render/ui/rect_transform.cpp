/*
 * Turns anchors, offsets, pivots and scales into pixel rectangles. One ResolveUiLayout overload
 * climbs the parents recursively, then passes each parent's result to the other, which lays out a
 * single node. The rectangle queries repeat that climb on every call, since no layout is stored.
 */
#include "engine/render/ui/rect_transform.hpp"

#include "engine/render/ui/canvas.hpp"
#include "engine/runtime.hpp"

namespace engine {

void RectTransform::SetOffsets(Vec2 offsetMin, Vec2 offsetMax) {
  // Edges: left = offsetMin.x, right = offsetMax.x relative to the anchor corners.
  sizeDelta = {offsetMax.x - offsetMin.x, offsetMax.y - offsetMin.y};
  // Uses the sizeDelta just set. Insets of 10 and -10 with pivot 0.5 give size -20 and position 10
  // - 10 = 0.
  anchoredPosition = {offsetMin.x + pivot.x * sizeDelta.x, offsetMin.y + pivot.y * sizeDelta.y};
}

ScreenRect RectTransform::ScreenRectangle() const {
  return ResolveUiLayout(Object(), TheInput().ScreenWidth(), TheInput().ScreenHeight()).rect;
}

Vec2 RectTransform::RectSize() const {
  // layout.scale includes this object's own scale, so dividing by it gives the size before that
  // scale; a zero scale yields 0.
  const UiLayout layout = ResolveUiLayout(Object(), TheInput().ScreenWidth(), TheInput().ScreenHeight());
  return {layout.scale.x != 0.0f ? layout.rect.w / layout.scale.x : 0.0f,
          layout.scale.y != 0.0f ? layout.rect.h / layout.scale.y : 0.0f};
}

ScreenRect UiScreen::Safe() const {
  const float w = static_cast<float>(width) - safe.left - safe.right;
  const float h = static_cast<float>(height) - safe.top - safe.bottom;
  return {safe.left, safe.bottom, w > 0.0f ? w : 0.0f, h > 0.0f ? h : 0.0f};
}

UiLayout ResolveUiLayout(const SceneObject& object, const UiLayout& parent, const UiScreen& screen) {
  const Vec3 s = object.LocalScale();
  // A Canvas starts afresh: the parent's layout and any RectTransform on the same object are
  // ignored.
  if (const auto* canvas = object.GetComponent<Canvas>()) {
    const ScreenRect safe = screen.Safe();
    const float f = canvas->ScaleFactor(safe.w, safe.h);
    return {safe, {f * s.x, f * s.y}};
  }
  if (object.GetComponent<CoverScreen>())
    return {screen.Whole(), {parent.scale.x * s.x, parent.scale.y * s.y}};
  const auto* rt = object.GetComponent<RectTransform>();
  if (!rt)
    return {parent.rect, {parent.scale.x * s.x, parent.scale.y * s.y}};

  const ScreenRect& p = parent.rect;
  const float ax0 = p.x + rt->anchorMin.x * p.w;
  const float ay0 = p.y + rt->anchorMin.y * p.h;
  const float ax1 = p.x + rt->anchorMax.x * p.w;
  const float ay1 = p.y + rt->anchorMax.y * p.h;
  const Vec3 local = object.LocalPosition();
  // Size and pivot position before this node's own scale.
  float w = (ax1 - ax0) + rt->sizeDelta.x * parent.scale.x;
  float h = (ay1 - ay0) + rt->sizeDelta.y * parent.scale.y;
  // Anchor distances are already pixels; only offsets and positions in canvas units take the
  // parent's scale.
  const float px = ax0 + rt->pivot.x * (ax1 - ax0) + (rt->anchoredPosition.x + local.x) * parent.scale.x;
  const float py = ay0 + rt->pivot.y * (ay1 - ay0) + (rt->anchoredPosition.y + local.y) * parent.scale.y;
  // Scaling after the pivot is placed keeps it still. In a parent at x = 0, 400 wide with scale 2,
  // anchors and pivot 0.5, sizeDelta 100 and own scale 0.5, px is 200, w drops from 200 to 100 and
  // the left edge is 150.
  w *= s.x;
  h *= s.y;
  return {{px - rt->pivot.x * w, py - rt->pivot.y * h, w, h}, {parent.scale.x * s.x, parent.scale.y * s.y}};
}

UiLayout ResolveUiLayout(const SceneObject& object, int screenWidth, int screenHeight) {
  const SceneObject* parent = object.Parent();
  const UiScreen screen{screenWidth, screenHeight, object.GetScene().World().input.SafeArea()};
  UiLayout base{screen.Whole(), {1.0f, 1.0f}};
  // The climb ends at a Canvas or at an object without a parent, which starts from the whole
  // screen at scale 1.
  if (parent && !object.GetComponent<Canvas>())
    base = ResolveUiLayout(*parent, screenWidth, screenHeight);
  return ResolveUiLayout(object, base, screen);
}

} // namespace engine
