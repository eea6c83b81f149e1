#pragma once

#include "../match/match_fixture.hpp"
#include "app/scenario_input.hpp"
#include "content/ui/booster_bar.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/ui/button.hpp"
#include "game/boosters/booster_button.hpp"
#include "game/boosters/booster_page.hpp"
#include "game/boosters/control_lock.hpp"
#include "game/ui/ui_server.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace boostertest {

using namespace chipfall;

// A MatchBoard in play with the booster bar and its pages (as the scenario runner
// builds them) and the runner's camera, so that taps reach the chips through the
// pointer input as a player's do. Frames here start each with a new input frame.
class BoosterBoard : public matchtest::MatchBoard {
public:
  explicit BoosterBoard(FieldTarget goal = FieldTarget::Score, uint64_t seed = 11) : MatchBoard(seed) {
    profile->target = goal;
    profile->moveCount = 20;
  }

  // Builds the picture (generators out unless asked), lets it settle, starts play and
  // shows "Field".
  void Play(const std::vector<std::string>& rows, bool generators = false) {
    BuildSettled(rows, generators);
    content::BuildBoosterCanvas(rt.scene);
    app::AddRunnerCamera(width, height);
    session->StartSession(profile->target);
    Frames(2);
    ui = UIServer::main.Get();
  }

  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) {
      rt.input.NewFrame();
      rt.Step();
    }
  }

  BoosterButton* Button(const std::string& name) const {
    for (BoosterButton* b : rt.scene.FindObjectsOfType<BoosterButton>(true))
      if (b->Object().Name() == name)
        return b;
    return nullptr;
  }
  // A click on a shown button, as the event system gives it.
  void Press(const std::string& name) { Button(name)->button->Click(); }
  // A click on the cancel button of the booster page that is open.
  void Cancel() {
    for (BoosterPage* page : rt.scene.FindObjectsOfType<BoosterPage>())
      for (engine::Button* button : page->Object().GetComponentsInChildren<engine::Button>())
        if (button->Object().Name() == "Cancel")
          button->Click();
  }
  // The names of the buttons the bar shows, in bar order.
  std::vector<std::string> Shown() const {
    std::vector<std::string> names;
    for (BoosterButton* b : rt.scene.FindObjectsOfType<BoosterButton>())
      names.push_back(b->Object().Name());
    return names;
  }

  engine::Vec2 ScreenPoint(int x, int y) const {
    const engine::Vec3 world = At(x, y) ? Position(x, y) : field->SlotPosition(float(x), float(y));
    return control->controlCamera->WorldToScreen(world);
  }
  // A mouse press on the centre of cell (x, y), released in the next frame.
  void Tap(int x, int y) {
    rt.input.MouseMove(ScreenPoint(x, y));
    rt.input.NewFrame();
    rt.input.MouseButton(0, true);
    rt.Step();
    rt.input.NewFrame();
    rt.input.MouseButton(0, false);
    rt.Step();
  }
  // A finger put down on the centre of cell (x, y) and lifted in the next frame.
  void TouchTap(int x, int y) {
    rt.input.NewFrame();
    rt.input.TouchDown(0, ScreenPoint(x, y));
    rt.Step();
    rt.input.NewFrame();
    rt.input.TouchUp(0, ScreenPoint(x, y));
    rt.Step();
  }

  // Nothing is left raised: counters at rest, input on, no forced swap.
  ::testing::AssertionResult Clean() const {
    if (session->animate() || session->matching() || session->gravity())
      return ::testing::AssertionFailure()
             << "counters " << session->animate() << "/" << session->matching() << "/" << session->gravity();
    if (ControlLock::Count() != 0 || !control->Enabled())
      return ::testing::AssertionFailure() << "input still off";
    if (animation->forceSwap)
      return ::testing::AssertionFailure() << "forceSwap still set";
    return ::testing::AssertionSuccess();
  }

  int Count(ChipType chipType) const {
    int n = 0;
    for (const Chip* c : rt.scene.FindObjectsOfType<Chip>())
      if (c->chipType == chipType && !c->destroing)
        ++n;
    return n;
  }

  UIServer* ui = nullptr;
};

// A 5 x 3 board with one move (group 1 in the right-hand columns) and no line.
inline const std::vector<std::string> kOpenBoard{"oooo1", "ooo1o", "ooo1o"};

} // namespace boostertest
