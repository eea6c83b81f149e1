#include "engine/render/collider.hpp"
#include "engine/render/ui/canvas.hpp"
#include "engine/render/ui/event_system.hpp"
#include "engine/render/ui/graphic.hpp"
#include "game/ui/field_camera.hpp"
#include "pointer_script.hpp"

#include <gtest/gtest.h>

#include <optional>

namespace inputtest {
namespace {

// A 3 x 3 board whose swaps never make a line, so any swap shows as the neighbour
// sliding towards the centre.
const std::vector<std::string> kBoard = {
    "012",
    "345",
    "120",
};

// Which neighbour of the centre chip was asked to swap: the side whose chip has left its
// cell position, or none.
std::optional<Side> SwappedSide(SwapBoard& b) {
  for (Side side : {Side::Top, Side::Bottom, Side::Right, Side::Left}) {
    Slot* near = b.At(1, 1)->Near(side);
    Chip* chip = near ? near->GetChip() : nullptr;
    if (chip && !Near(chip->Object().Position(), near->Object().Position()))
      return side;
  }
  return std::nullopt;
}

// The default screen is 540 x 960 pixels, so the threshold is 48 pixels.
struct DragCase {
  float dx;
  float dy;
  std::optional<Side> side;
};

TEST(ControlAssistant, DragThresholdAndSideRule) {
  const DragCase cases[] = {
      {0, 0, std::nullopt},     {48, 0, std::nullopt}, {0, -48, std::nullopt}, {30, 37, std::nullopt},
      {49, 0, Side::Right},     {-49, 0, Side::Left},  {0, 49, Side::Top},     {0, -49, Side::Bottom},
      {40, 40, Side::Right},    {-40, 40, Side::Left}, {-40, -40, Side::Left}, {30, -60, Side::Bottom},
      {-60, 59.9f, Side::Left}, {10, 200, Side::Top},
  };
  for (const DragCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "drag (" << c.dx << ", " << c.dy << ")");
    SwapBoard b;
    b.Build(kBoard);
    const engine::Vec2 start = b.Screen(1, 1);
    Press(b, start);
    EXPECT_EQ(b.control->pressedChip.Get(), b.ChipAt(1, 1));
    // The press frame itself runs the drag step with no distance.
    EXPECT_FALSE(b.animation->swaping());
    MoveTo(b, {start.x + c.dx, start.y + c.dy});
    b.Step(3);
    EXPECT_EQ(b.animation->swaping(), c.side.has_value());
    EXPECT_EQ(SwappedSide(b), c.side);
    if (c.side) {
      EXPECT_EQ(b.control->pressedChip.Get(), nullptr);
    }
  }
}

TEST(ControlAssistant, ThresholdFollowsTheScreenHeight) {
  for (const float d : {96.0f, 97.0f}) {
    SwapBoard b;
    b.rt.input.SetScreenSize(1080, 1920);
    b.Build(kBoard);
    const engine::Vec2 start = b.Screen(1, 1);
    Press(b, start);
    MoveTo(b, {start.x + d, start.y});
    b.Step();
    EXPECT_EQ(b.animation->swaping(), d > 96.0f) << d;
  }
}

TEST(ControlAssistant, ContinuingTheDragAfterASwapRequestDoesNothingMore) {
  SwapBoard b;
  b.Build(kBoard);
  const engine::Vec2 start = b.Screen(1, 1);
  Press(b, start);
  MoveTo(b, {start.x + 60, start.y});
  ASSERT_TRUE(b.animation->swaping());
  b.RunSwap();
  const int failed = b.Sounds("SwapFailed");
  MoveTo(b, {start.x + 200, start.y});
  MoveTo(b, {start.x, start.y - 200});
  EXPECT_FALSE(b.animation->swaping());
  EXPECT_EQ(b.Sounds("SwapFailed"), failed);
}

TEST(ControlAssistant, TapThenTapSwapsNeighboursOnly) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> taps; // cells, after a first tap on the centre
    std::optional<Side> side;              // the centre's swap, if any
    std::optional<std::pair<int, int>> chosen;
  };
  const Case cases[] = {
      {"a neighbour", {{2, 1}}, Side::Right, std::nullopt},
      {"the neighbour below", {{1, 0}}, Side::Bottom, std::nullopt},
      {"a diagonal cell chooses that chip instead", {{2, 2}}, std::nullopt, std::pair{2, 2}},
      {"the centre again lets it go", {{1, 1}}, std::nullopt, std::nullopt},
      {"let go, then a neighbour is only chosen", {{1, 1}, {0, 1}}, std::nullopt, std::pair{0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SwapBoard b;
    b.Build(kBoard);
    Tap(b, b.Screen(1, 1));
    EXPECT_EQ(b.control->chosenChip.Get(), b.ChipAt(1, 1));
    EXPECT_FALSE(b.animation->swaping());
    for (const auto& [x, y] : c.taps)
      Tap(b, b.Screen(x, y));
    b.Step(3);
    EXPECT_EQ(SwappedSide(b), c.side);
    EXPECT_EQ(b.control->chosenChip.Get(), c.chosen ? b.ChipAt(c.chosen->first, c.chosen->second) : nullptr);
  }
}

TEST(ControlAssistant, ADragFromAChosenChipSwapsAndForgetsTheChoice) {
  SwapBoard b;
  b.Build(kBoard);
  const engine::Vec2 start = b.Screen(1, 1);
  Tap(b, start);
  Press(b, start);
  MoveTo(b, {start.x, start.y + 60});
  b.Step(3);
  EXPECT_EQ(SwappedSide(b), Side::Top);
  EXPECT_EQ(b.control->chosenChip.Get(), nullptr);
}

TEST(ControlAssistant, TheHighlightFollowsTheHeldThenTheChosenChip) {
  SwapBoard b;
  b.Build(kBoard);
  engine::SceneObject* mark = b.rt.scene.CreateObject("Mark");
  b.control->highlight = mark;
  Press(b, b.Screen(2, 2));
  EXPECT_TRUE(mark->ActiveSelf());
  EXPECT_TRUE(Near(mark->Position(), b.ChipAt(2, 2)->Object().Position()));
  Release(b);
  EXPECT_TRUE(mark->ActiveSelf()) << "the tap chose it";
  Tap(b, b.Screen(2, 2));
  EXPECT_FALSE(mark->ActiveSelf()) << "the second tap let it go";
}

// A board of any width with no line, two colours cycling along rows and columns.
std::vector<std::string> OpenBoard(int width) {
  std::vector<std::string> rows;
  for (int y = 0; y < width; ++y) {
    std::string row;
    for (int x = 0; x < width; ++x)
      row += static_cast<char>('0' + (x + 2 * y) % 5);
    rows.push_back(row);
  }
  return rows;
}

TEST(ControlAssistant, OneCellDragSwapsOnEveryBoardWidth) {
  // The window's framing of a square board at 540 x 960: 12 cells wide makes a cell of
  // about 43 px, under 5 % of the screen height (48 px), so half a cell counts instead;
  // where cells are bigger the 48 px stay.
  struct Case {
    int width;
    float cells; // drag length in cells, when px is 0
    float px;
    bool swaps;
  };
  const Case cases[] = {
      {12, 1.0f, 0, true}, {12, 0.6f, 0, true}, {12, 0.4f, 0, false}, {5, 0, 47, false}, {5, 0, 49, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.width << " wide, " << c.cells << " cells / " << c.px << " px");
    SwapBoard b;
    b.camera->orthographicSize = FieldCamera::FieldSize(c.width, c.width, 540, 960);
    b.Build(OpenBoard(c.width));
    const engine::Vec2 start = b.Screen(c.width / 2, c.width / 2);
    const float cell = b.Screen(c.width / 2 + 1, c.width / 2).x - start.x;
    if (c.width == 12) {
      EXPECT_LT(cell, 48.0f);
    } else {
      EXPECT_GT(cell, 49.0f);
    }
    Press(b, start);
    MoveTo(b, {start.x + (c.px > 0 ? c.px : c.cells * cell), start.y});
    EXPECT_EQ(b.animation->swaping(), c.swaps);
  }
}

TEST(ControlAssistant, PressOnAColliderThatIsNotAChipClearsThePressedChip) {
  SwapBoard b;
  b.Build(kBoard);
  // A pick shape away from the board, as a cell or blocker collider would be.
  engine::SceneObject* pad = b.rt.scene.CreateObject("Pad");
  pad->SetPosition({0.0f, -3.0f, 0.0f});
  pad->AddComponent<engine::BoxCollider2D>(engine::Vec2{1.0f, 1.0f});
  const engine::Vec2 start = b.Screen(1, 1);
  Press(b, start);
  Release(b);
  const engine::Vec2 padAt = b.camera->WorldToScreen(pad->Position());
  Press(b, padAt);
  EXPECT_EQ(b.control->pressedChip.Get(), nullptr);
  EXPECT_EQ(b.control->hit.Get(), pad);
  MoveTo(b, {padAt.x + 100, padAt.y});
  EXPECT_FALSE(b.animation->swaping());
}

TEST(ControlAssistant, NothingWhileTheTimeScaleIsZero) {
  SwapBoard b;
  b.Build(kBoard);
  const engine::Vec2 start = b.Screen(1, 1);
  b.rt.time.timeScale = 0.0f;
  Press(b, start);
  EXPECT_EQ(b.control->pressedChip.Get(), nullptr);
  MoveTo(b, {start.x + 80, start.y});
  EXPECT_FALSE(b.animation->swaping());
  Release(b);

  // A press made before the pause keeps its chip and point; the drag counts again once
  // the clock runs.
  b.rt.time.timeScale = 1.0f;
  Press(b, start);
  b.rt.time.timeScale = 0.0f;
  MoveTo(b, {start.x - 80, start.y});
  EXPECT_FALSE(b.animation->swaping());
  EXPECT_EQ(b.control->pressedChip.Get(), b.ChipAt(1, 1));
  b.rt.time.timeScale = 1.0f;
  MoveTo(b, {start.x - 80, start.y});
  EXPECT_TRUE(b.animation->swaping());
  b.Step(3);
  EXPECT_EQ(SwappedSide(b), Side::Left);
}

TEST(ControlAssistant, TouchDragOnTheMobilePath) {
  SwapBoard b;
  b.Build(kBoard);
  const engine::Vec2 start = b.Screen(1, 1);
  // A finger's press turns the mobile path on by itself.
  b.rt.input.NewFrame();
  b.rt.input.TouchDown(0, start);
  b.rt.Step();
  EXPECT_TRUE(b.control->mobile);
  EXPECT_EQ(b.control->pressedChip.Get(), b.ChipAt(1, 1));
  // A second finger does not count; the first one's position does, whatever its phase.
  b.rt.input.NewFrame();
  b.rt.input.SetTouches({{0, engine::TouchPhase::Stationary, {start.x, start.y - 70}},
                         {1, engine::TouchPhase::Began, {start.x + 200, start.y}}});
  b.rt.Step();
  EXPECT_TRUE(b.animation->swaping());
  b.Step(3);
  EXPECT_EQ(SwappedSide(b), Side::Bottom);

  // Once the fingers are up, a mouse press turns it off again.
  b.rt.input.NewFrame();
  b.rt.input.SetTouches({});
  b.rt.Step();
  Press(b, b.Screen(0, 0));
  EXPECT_FALSE(b.control->mobile);
  EXPECT_EQ(b.control->pressedChip.Get(), b.ChipAt(0, 0));
}

// Device A presses on the centre chip; while it is held, device B presses there too and
// drags to the right; then A drags down. Only A's swap may be asked for.
TEST(ControlAssistant, AFingerAndTheMouseAtOnceAskForOneSwap) {
  for (const bool fingerFirst : {true, false}) {
    SCOPED_TRACE(fingerFirst ? "finger first" : "mouse first");
    SwapBoard b;
    b.Build(kBoard);
    const engine::Vec2 start = b.Screen(1, 1);
    engine::Input& input = b.rt.input;
    auto finger = [&](engine::Vec2 at) {
      if (input.TouchCount() == 0)
        input.TouchDown(0, at);
      else
        input.TouchMove(0, at);
    };
    auto mouse = [&](engine::Vec2 at) {
      input.MouseMove(at);
      input.MouseButton(0, true);
    };
    auto a = [&](engine::Vec2 at) { fingerFirst ? finger(at) : mouse(at); };
    auto other = [&](engine::Vec2 at) { fingerFirst ? mouse(at) : finger(at); };

    input.NewFrame();
    a(start);
    b.rt.Step();
    input.NewFrame();
    other(start);
    b.rt.Step();
    input.NewFrame();
    other({start.x + 80, start.y});
    b.rt.Step();
    EXPECT_FALSE(b.animation->swaping());
    EXPECT_EQ(b.control->mobile, fingerFirst);
    input.NewFrame();
    a({start.x, start.y - 80});
    b.rt.Step();
    EXPECT_TRUE(b.animation->swaping());
    b.Step(3);
    EXPECT_EQ(SwappedSide(b), Side::Bottom);
  }
}

TEST(ControlAssistant, GetChipFromTouchPicksWithoutTouchingThePress) {
  SwapBoard b;
  b.Build(kBoard);
  const engine::Vec2 start = b.Screen(1, 1);
  Press(b, start);
  b.rt.input.MouseMove(b.Screen(2, 0));
  EXPECT_EQ(b.control->GetChipFromTouch(), b.ChipAt(2, 0));
  b.rt.input.MouseMove({5.0f, 5.0f});
  EXPECT_EQ(b.control->GetChipFromTouch(), nullptr);
  EXPECT_EQ(b.control->pressedChip.Get(), b.ChipAt(1, 1));
  EXPECT_EQ(b.control->pressPoint.x, start.x);

  b.control->mobile = true;
  EXPECT_EQ(b.control->GetChipFromTouch(), nullptr); // no touches
  b.rt.input.SetTouches({{0, engine::TouchPhase::Ended, b.Screen(0, 2)}});
  EXPECT_EQ(b.control->GetChipFromTouch(), b.ChipAt(0, 2));
}

TEST(ControlAssistant, DisabledComponentIgnoresThePointer) {
  SwapBoard b;
  b.Build(kBoard);
  b.control->SetEnabled(false);
  const engine::Vec2 start = b.Screen(1, 1);
  Press(b, start);
  MoveTo(b, {start.x + 80, start.y});
  EXPECT_FALSE(b.animation->swaping());
  EXPECT_EQ(b.control->pressedChip.Get(), nullptr);
}

// A panel over the board: one that takes presses keeps them from the board, also the
// second tap of a tap-then-tap swap; one that lets them through (an image that is no raycast
// target, a group without blocksRaycasts) leaves the board playable.
TEST(ControlAssistant, APressTheUiTakesIsNotTheBoards) {
  struct Case {
    const char* what;
    bool raycastTarget;
    bool blocksRaycasts;
    bool swaps;
  };
  const Case cases[] = {
      {"a panel that takes presses", true, true, false},
      {"a picture only", false, true, true},
      {"a panel that lets presses through", true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SwapBoard b;
    b.Build(kBoard);
    b.rt.scene.CreateObject("EventSystem")->AddComponent<engine::EventSystem>();
    engine::SceneObject* canvas = b.rt.scene.CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::SceneObject* panel = b.rt.scene.CreateObject("Panel", canvas);
    panel->AddComponent<engine::Image>()->raycastTarget = c.raycastTarget; // fills the screen
    panel->AddComponent<engine::CanvasGroup>()->blocksRaycasts = c.blocksRaycasts;
    const engine::Vec2 start = b.Screen(1, 1);
    Press(b, start);
    MoveTo(b, {start.x + 80, start.y});
    b.Step(3);
    EXPECT_EQ(SwappedSide(b).has_value(), c.swaps);
    if (c.swaps)
      continue;
    EXPECT_EQ(b.control->pressedChip.Get(), nullptr);
    EXPECT_EQ(b.control->GetChipFromTouch(), nullptr);
    // A chip chosen by a tap while the panel was away: a press on the panel over its
    // neighbour is no second tap.
    Release(b);
    panel->SetActive(false);
    Press(b, start);
    Release(b);
    ASSERT_EQ(b.control->chosenChip.Get(), b.ChipAt(1, 1));
    panel->SetActive(true);
    Press(b, b.Screen(1, 2));
    Release(b);
    b.Step(3);
    EXPECT_FALSE(SwappedSide(b));
  }
}

} // namespace
} // namespace inputtest
