#include "engine/render/collider.hpp"
#include "engine/render/ui/button.hpp"
#include "engine/render/ui/canvas.hpp"
#include "engine/render/ui/event_system.hpp"
#include "engine/render/ui/graphic.hpp"
#include "engine/render/ui/rect_transform.hpp"
#include "pointer_script.hpp"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace inputtest {
namespace {

// A 3 x 3 board with a hole below the centre, whose swaps make no line, so a swap shows
// as its two chips sliding off their cells. Cells are 67 px apart on the default camera;
// the drag threshold is 48 px.
const std::vector<std::string> kBoard = {
    "012",
    "345",
    "1 0",
};

using Cell = std::pair<int, int>;

// Where a scripted press lands.
enum class Spot {
  Centre,    // the chip of (1, 1)
  Neighbour, // the chip of (2, 1)
  Corner,    // the chip of (0, 2), no neighbour of the centre
  Gap,       // between the centre and its right neighbour, closer than the threshold
  Hole,      // the missing cell below the centre
  OffBoard,  // left of the board, on the centre's row
  FarAbove,  // above the board, over the centre
  Button,    // a UI button right of the board, on the centre's row
};

enum class Act {
  Tap,  // press and release where it pressed
  Drag, // press, move 230 px to the right, release
};

struct Step {
  Act act;
  Spot spot;
};

// The board, its camera and a canvas holding one button that counts its clicks.
struct Fixture {
  Fixture() {
    b.Build(kBoard);
    b.rt.scene.CreateObject("EventSystem")->AddComponent<engine::EventSystem>();
    engine::SceneObject* canvas = b.rt.scene.CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::SceneObject* object = b.rt.scene.CreateObject("Button", canvas);
    auto* rect = object->AddComponent<engine::RectTransform>();
    rect->Place({0.0f, 0.0f}, {480.0f, b.Screen(1, 1).y}, {80.0f, 60.0f});
    object->AddComponent<engine::Image>();
    object->AddComponent<engine::Button>()->AddListener([this] { ++clicks; });
    button = rect->ScreenRectangle().Center();
  }

  engine::Vec2 At(Spot spot) const {
    const engine::Vec2 centre = b.Screen(1, 1);
    const float cell = b.Screen(2, 1).x - centre.x;
    switch (spot) {
    case Spot::Centre:
      return centre;
    case Spot::Neighbour:
      return b.Screen(2, 1);
    case Spot::Corner:
      return b.Screen(0, 2);
    case Spot::Gap:
      return {centre.x + 0.5f * cell, centre.y};
    case Spot::Hole:
      return {centre.x, centre.y - cell};
    case Spot::OffBoard:
      return {centre.x - 2.0f * cell, centre.y};
    case Spot::FarAbove:
      return {centre.x, centre.y + 300.0f};
    case Spot::Button:
      return button;
    }
    return centre;
  }

  void Play(const Step& step, Device device) {
    const engine::Vec2 at = At(step.spot);
    Press(b, at, device);
    if (step.act == Act::Drag)
      MoveTo(b, {at.x + 230.0f, at.y}, device);
    Release(b, device);
  }

  // The cells whose chips have left their cell positions, bottom row first.
  std::vector<Cell> Moved() const {
    std::vector<Cell> moved;
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 3; ++x) {
        Chip* chip = b.ChipAt(x, y);
        if (chip && !Near(chip->Object().Position(), b.Position(x, y)))
          moved.emplace_back(x, y);
      }
    return moved;
  }

  SwapBoard b;
  engine::Vec2 button;
  int clicks = 0;
};

TEST(ControlAssistant, FixtureSpotsLieWhereTheirNamesSay) {
  Fixture f;
  for (const Spot empty : {Spot::Gap, Spot::Hole, Spot::OffBoard, Spot::FarAbove}) {
    SCOPED_TRACE(static_cast<int>(empty));
    const engine::Vec3 world = f.b.camera->ScreenToWorld(f.At(empty));
    EXPECT_EQ(engine::Physics2D::OverlapPoint({world.x, world.y}), nullptr);
    EXPECT_FALSE(engine::EventSystem::UiAt(f.At(empty)));
  }
  EXPECT_TRUE(engine::EventSystem::UiAt(f.button));
  const engine::Vec2 gap = f.At(Spot::Gap);
  const engine::Vec2 centre = f.At(Spot::Centre);
  EXPECT_LT(gap.x - centre.x, f.b.control->DragThresholdPixels());
}

// A press that begins over no collider keeps the earlier press, chip and point, so its
// drag moves the earlier chip as judged from where that press began; a press on a
// collider replaces it and one on a button drops it.
TEST(ControlAssistant, APressOverEmptySpaceDragsTheEarlierPress) {
  struct Case {
    const char* what;
    std::vector<Step> steps;
    std::vector<Cell> moved;
    int clicks;
  };
  const std::vector<Cell> centreRight = {{1, 1}, {2, 1}};
  const Case cases[] = {
      {"a tap on a chip, then a drag from the gap beside it",
       {{Act::Tap, Spot::Centre}, {Act::Drag, Spot::Gap}},
       centreRight,
       0},
      {"from a hole", {{Act::Tap, Spot::Centre}, {Act::Drag, Spot::Hole}}, centreRight, 0},
      {"from off the board", {{Act::Tap, Spot::Centre}, {Act::Drag, Spot::OffBoard}}, centreRight, 0},
      {"from far above: judged from the tap's point, a swap upwards",
       {{Act::Tap, Spot::Centre}, {Act::Drag, Spot::FarAbove}},
       {{1, 1}, {1, 2}},
       0},
      {"a second tap let the choice go, the press stays",
       {{Act::Tap, Spot::Centre}, {Act::Tap, Spot::Centre}, {Act::Drag, Spot::Gap}},
       centreRight,
       0},
      {"no earlier press: nothing", {{Act::Drag, Spot::Gap}}, {}, 0},
      {"a drag from a chip swaps that chip",
       {{Act::Tap, Spot::Centre}, {Act::Drag, Spot::Corner}},
       {{0, 2}, {1, 2}},
       0},
      {"a tap on the neighbour swaps the two",
       {{Act::Tap, Spot::Centre}, {Act::Tap, Spot::Neighbour}},
       centreRight,
       0},
      {"a tap on empty space chooses nothing, the neighbour still swaps",
       {{Act::Tap, Spot::Centre}, {Act::Tap, Spot::Gap}, {Act::Tap, Spot::Neighbour}},
       centreRight,
       0},
      {"a tap on a button drops the press",
       {{Act::Tap, Spot::Centre}, {Act::Tap, Spot::Button}, {Act::Drag, Spot::Gap}},
       {},
       1},
      {"a drag from a button drops it", {{Act::Tap, Spot::Centre}, {Act::Drag, Spot::Button}}, {}, 0},
  };
  for (const Device device : {Device::Mouse, Device::Finger}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << (device == Device::Finger ? "finger: " : "mouse: ") << c.what);
      Fixture f;
      for (const Step& step : c.steps)
        f.Play(step, device);
      f.b.Step(3);
      EXPECT_EQ(f.Moved(), c.moved);
      EXPECT_EQ(f.clicks, c.clicks);
    }
  }
}

} // namespace
} // namespace inputtest
