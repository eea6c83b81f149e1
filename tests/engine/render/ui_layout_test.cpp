#include "engine/render/ui/button.hpp"
#include "engine/render/ui/canvas.hpp"
#include "engine/render/ui/event_system.hpp"
#include "engine/render/ui/graphic.hpp"
#include "engine/render/ui/rect_transform.hpp"
#include "engine/runtime.hpp"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// x and y are the lower-left corner, with y growing upwards, all in screen pixels and not in
// canvas units.
void ExpectRect(ScreenRect r, float x, float y, float w, float h) {
  EXPECT_NEAR(r.x, x, 1e-3f);
  EXPECT_NEAR(r.y, y, 1e-3f);
  EXPECT_NEAR(r.w, w, 1e-3f);
  EXPECT_NEAR(r.h, h, 1e-3f);
}

struct Ui {
  Runtime rt;
  SceneObject* canvas = nullptr;
  explicit Ui(int w = 1080, int h = 1920) {
    rt.input.SetScreenSize(w, h);
    canvas = rt.scene.CreateObject("Canvas");
    canvas->AddComponent<Canvas>()->referenceHeight = 960.0f; // 2 pixels per unit at 1920
  }
  RectTransform* Add(const char* name, SceneObject* parent) {
    return rt.scene.CreateObject(name, parent)->AddComponent<RectTransform>();
  }
};

TEST(RectTransform, PointAnchorsPivotAndCanvasScale) {
  Ui ui;
  // A 200 × 100 bar whose top centre sits 20 units below the screen's top centre.
  auto* bar = ui.Add("Bar", ui.canvas);
  bar->Place({0.5f, 1.0f}, {0.0f, -20.0f}, {200.0f, 100.0f});
  // The pivot is set after Place and still counts. The top edge lies at 1920 - 40 = 1880 and the
  // bar hangs 200 pixels down from there, so y is 1680.
  bar->pivot = {0.5f, 1.0f};
  ExpectRect(bar->ScreenRectangle(), 540.0f - 200.0f, 1920.0f - 40.0f - 200.0f, 400.0f, 200.0f);
  // Lower-left corner anchor with a lower-left pivot.
  auto* corner = ui.Add("Corner", ui.canvas);
  corner->Place({0.0f, 0.0f}, {10.0f, 10.0f}, {50.0f, 30.0f});
  corner->pivot = {0.0f, 0.0f};
  ExpectRect(corner->ScreenRectangle(), 20.0f, 20.0f, 100.0f, 60.0f);
}

// The canvas lays out inside the screen less its safe area, at the scale that fits its
// reference box both ways; a CoverScreen node still covers the whole screen.
TEST(RectTransform, TheCanvasFitsItsBoxIntoTheSafeScreen) {
  struct Case {
    const char* what;
    int w, h;
    ScreenInsets safe; // top, right, bottom, left
    float scale;       // pixels per unit
  } cases[] = {
      {"the reference window", 540, 960, {}, 1.0f},
      {"a tall phone: the width decides", 1080, 2520, {96, 0, 60, 0}, 2.0f},
      {"a landscape window: the height decides", 1280, 720, {}, 0.75f},
      {"a side notch", 2520, 1080, {0, 0, 120, 96}, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Ui ui(c.w, c.h);
    ui.rt.input.SetSafeArea(c.safe);
    auto* canvas = ui.canvas->GetComponent<Canvas>();
    canvas->referenceWidth = 540.0f;
    const float left = c.safe.left, bottom = c.safe.bottom;
    const float right = static_cast<float>(c.w) - c.safe.right, top = static_cast<float>(c.h) - c.safe.top;
    // A button in each corner that the safe area would hide.
    auto* topRight = ui.Add("TopRight", ui.canvas);
    topRight->Place({1.0f, 1.0f}, {}, {80.0f, 80.0f});
    topRight->pivot = {1.0f, 1.0f};
    ExpectRect(topRight->ScreenRectangle(), right - 80.0f * c.scale, top - 80.0f * c.scale, 80.0f * c.scale,
               80.0f * c.scale);
    auto* bottomLeft = ui.Add("BottomLeft", ui.canvas);
    bottomLeft->Place({0.0f, 0.0f}, {}, {80.0f, 80.0f});
    bottomLeft->pivot = {0.0f, 0.0f};
    ExpectRect(bottomLeft->ScreenRectangle(), left, bottom, 80.0f * c.scale, 80.0f * c.scale);
    // The box of 540 x 960 units at the middle fits inside.
    auto* box = ui.Add("Box", ui.canvas);
    box->Place({0.5f, 0.5f}, {}, {540.0f, 960.0f});
    const ScreenRect r = box->ScreenRectangle();
    EXPECT_GE(r.x, left - 1e-3f);
    EXPECT_GE(r.y, bottom - 1e-3f);
    EXPECT_LE(r.x + r.w, right + 1e-3f);
    EXPECT_LE(r.y + r.h, top + 1e-3f);
    // A shade under the box covers the notch too.
    SceneObject* shade = ui.rt.scene.CreateObject("Shade", &box->Object());
    shade->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {}, {10.0f, 10.0f});
    shade->AddComponent<CoverScreen>();
    ExpectRect(shade->GetComponent<RectTransform>()->ScreenRectangle(), 0.0f, 0.0f, static_cast<float>(c.w),
               static_cast<float>(c.h));
  }
}

TEST(RectTransform, StretchWithOffsetsAndNesting) {
  Ui ui(540, 1200); // non-square and not the reference height: 1.25 px per unit
  auto* panel = ui.Add("Panel", ui.canvas);
  panel->anchorMin = {0.0f, 0.0f};
  panel->anchorMax = {1.0f, 0.5f};
  // The anchors span the full width and the lower half, 540 × 600 pixels. The offsets of 8 units
  // are 10 pixels on each side, which leaves 520 × 580.
  panel->SetOffsets({8.0f, 8.0f}, {-8.0f, -8.0f});
  ExpectRect(panel->ScreenRectangle(), 10.0f, 10.0f, 520.0f, 580.0f);
  // A child filling the right half of the panel.
  auto* half = ui.Add("Half", &panel->Object());
  half->anchorMin = {0.5f, 0.0f};
  half->anchorMax = {1.0f, 1.0f};
  // With stretched anchors sizeDelta is added to the anchored span, so zero means exactly half of
  // the panel: 260 pixels, or 260 / 1.25 = 208 units.
  half->sizeDelta = {0.0f, 0.0f};
  ExpectRect(half->ScreenRectangle(), 270.0f, 10.0f, 260.0f, 580.0f);
  EXPECT_NEAR(half->RectSize().x, 208.0f, 1e-3f); // in canvas units
}

TEST(RectTransform, LocalScaleAndPositionMoveTheRectAndItsChildren) {
  Ui ui(960, 960);
  ui.canvas->GetComponent<Canvas>()->referenceHeight = 0.0f; // 1 unit = 1 pixel
  auto* panel = ui.Add("Panel", ui.canvas);
  panel->Place({0.5f, 0.5f}, {0.0f, 0.0f}, {200.0f, 100.0f});
  auto* child = ui.Add("Child", &panel->Object());
  child->Place({1.0f, 1.0f}, {0.0f, 0.0f}, {20.0f, 20.0f});
  // The panel shrinks around its centre (480, 480), so its upper right corner moves to (530, 505).
  // The child is centred on that corner and halves its own size too.
  panel->Object().SetLocalScale({0.5f, 0.5f, 1.0f});
  ExpectRect(panel->ScreenRectangle(), 430.0f, 455.0f, 100.0f, 50.0f);
  ExpectRect(child->ScreenRectangle(), 525.0f, 500.0f, 10.0f, 10.0f);
  panel->Object().SetLocalScale({1.0f, 1.0f, 1.0f});
  // The local position is added to the anchored place: 480 + 300 - 50 = 730 for the lower edge.
  panel->Object().SetLocalPosition({0.0f, 300.0f, 0.0f}); // a show clip sliding it in
  ExpectRect(panel->ScreenRectangle(), 380.0f, 730.0f, 200.0f, 100.0f);
}

TEST(EventSystem, ClickNeedsPressAndReleaseOnTheSameButton) {
  Ui ui(540, 960);
  ui.rt.scene.CreateObject("EventSystem")->AddComponent<EventSystem>();
  auto* rt = ui.Add("Play", ui.canvas);
  // One unit is one pixel here, so the button covers x from 170 to 370 and y from 440 to 520. The
  // point (270, 480) is its centre and (20, 20) is well outside.
  rt->Place({0.5f, 0.5f}, {0.0f, 0.0f}, {200.0f, 80.0f});
  rt->Object().AddComponent<Image>();
  auto* button = rt->Object().AddComponent<Button>();
  int clicks = 0;
  button->AddListener([&] { ++clicks; });
  Input& in = ui.rt.input;
  // Keeps the order of a real frame: NewFrame, then the events, then the Step in which they are
  // handled.
  auto frame = [&](Vec2 p, int phase) { // 0 move, 1 down, 2 up
    in.NewFrame();
    in.MouseMove(p);
    if (phase == 1)
      in.MouseButton(0, true);
    if (phase == 2)
      in.MouseButton(0, false);
    ui.rt.Step();
  };
  frame({270, 480}, 0);
  EXPECT_TRUE(button->Hovered());
  EXPECT_TRUE(EventSystem::IsPointerOverUI());
  frame({270, 480}, 1);
  EXPECT_TRUE(button->Pressed());
  frame({270, 480}, 2);
  EXPECT_EQ(clicks, 1);
  // Pressed on the button, released outside: no click.
  frame({270, 480}, 1);
  frame({20, 20}, 2);
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(button->Hovered());
  EXPECT_FALSE(EventSystem::IsPointerOverUI());
  // Pressed outside, released on it: no click either.
  frame({20, 20}, 1);
  frame({270, 480}, 2);
  EXPECT_EQ(clicks, 1);
  // A button that is not interactable, or hidden, never clicks.
  button->interactable = false;
  frame({270, 480}, 1);
  frame({270, 480}, 2);
  // Restored first, so that only the inactive object can stop the next click.
  button->interactable = true;
  rt->Object().SetActive(false);
  frame({270, 480}, 1);
  frame({270, 480}, 2);
  EXPECT_EQ(clicks, 1);
  // A touch works like the mouse.
  rt->Object().SetActive(true);
  in.NewFrame();
  in.SetTouches({Touch{0, TouchPhase::Began, {270, 480}}});
  ui.rt.Step();
  in.NewFrame();
  // The finger has moved by two pixels; what counts is that it is still on the same button. The
  // blocked tries above left the count at 1, so this click makes it 2.
  in.SetTouches({Touch{0, TouchPhase::Ended, {272, 478}}});
  ui.rt.Step();
  EXPECT_EQ(clicks, 2);
}

// Who gets a press at the screen's centre, where a button lies under a cover: the
// topmost thing that takes presses wins, a press on a button's own picture is the
// button's, and a group can let presses through or ignore the groups above it.
TEST(EventSystem, TheTopmostUiThatTakesPressesGetsThem) {
  struct Case {
    const char* what;
    bool inside;             // the button lies inside the cover, not beneath it
    bool coverRaycast;       // the cover over the button is an image that takes presses
    bool coverBlocks;        // the cover's group blocks raycasts
    bool innerIgnoresParent; // the button's own group ignores the cover's
    bool buttonBlocks;       // the button's own group blocks raycasts
    bool clicked;
    bool overUi;
  };
  const Case cases[] = {
      {"an image over the button takes the press", false, true, true, false, true, false, true},
      {"a picture that takes no presses lets it through", false, false, true, false, true, true, true},
      {"a cover group without blocksRaycasts lets it through", false, true, false, false, true, true, true},
      {"a button inside the passing group is passed too", true, true, false, false, true, false, false},
      {"unless it ignores the groups above it", true, true, false, true, true, true, true},
      {"a button that lets presses through takes none", false, false, true, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Ui ui(540, 960);
    ui.rt.scene.CreateObject("EventSystem")->AddComponent<EventSystem>();
    const bool inside = c.inside;
    auto* cover = ui.Add("Cover", ui.canvas);
    cover->Place({0.5f, 0.5f}, {}, {300, 300});
    cover->Object().AddComponent<Image>()->raycastTarget = c.coverRaycast;
    cover->Object().AddComponent<CanvasGroup>()->blocksRaycasts = c.coverBlocks;
    auto* rt = ui.Add("Play", inside ? &cover->Object() : ui.canvas);
    rt->Place({0.5f, 0.5f}, {}, {100, 100});
    rt->Object().AddComponent<Image>();
    auto* group = rt->Object().AddComponent<CanvasGroup>();
    group->ignoreParentGroups = c.innerIgnoresParent;
    group->blocksRaycasts = c.buttonBlocks;
    // The button's label, a picture of its own, is on top of it.
    ui.Add("Icon", &rt->Object())->Object().AddComponent<Image>();
    int clicks = 0;
    rt->Object().AddComponent<Button>()->AddListener([&] { ++clicks; });
    if (!inside)
      cover->Object().SetAsLastSibling();
    const Vec2 centre{270, 480};
    ui.rt.input.NewFrame();
    ui.rt.input.MouseMove(centre);
    ui.rt.input.MouseButton(0, true);
    ui.rt.Step();
    ui.rt.input.NewFrame();
    ui.rt.input.MouseButton(0, false);
    ui.rt.Step();
    EXPECT_EQ(clicks, c.clicked ? 1 : 0);
    EXPECT_EQ(EventSystem::UiAt(centre), c.overUi);
  }
}

TEST(Slider, ValueIsClampedIncludingNaN) {
  Slider s;
  s.SetValue(0.4f);
  EXPECT_FLOAT_EQ(s.Value(), 0.4f);
  s.SetValue(1.7f);
  EXPECT_FLOAT_EQ(s.Value(), 1.0f);
  s.SetValue(-2.0f);
  EXPECT_FLOAT_EQ(s.Value(), 0.0f);
  // NaN compares false with both bounds, so a plain clamp would let it through; it has to end up
  // as 0.
  s.SetValue(std::nanf(""));
  EXPECT_FLOAT_EQ(s.Value(), 0.0f);
}

} // namespace
