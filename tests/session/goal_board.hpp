#pragma once

#include "../input/swap_board.hpp"
#include "game/ui/cpanel.hpp"
#include "game/ui/field_camera.hpp"
#include "game/ui/page_names.hpp"
#include "game/ui/ui_server.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include <functional>
#include <string>
#include <vector>

namespace goaltest {

using namespace chipfall;

// The swap board (exact colours, no generators) with what a level end needs around it:
// a field camera on the board camera and a page controller with one panel per page the
// goal routines open. The pages seen are recorded frame by frame.
class GoalBoard : public inputtest::SwapBoard {
public:
  static inline const std::vector<std::string> kPages = {pages::kField,      pages::kNoMoreMoves,
                                                         pages::kNoMoreTime, pages::kYouWin,
                                                         pages::kYouLose,    pages::kLevelList};

  explicit GoalBoard(uint64_t seed = 5) : SwapBoard(seed) {
    fieldCamera = camera->Object().AddComponent<FieldCamera>();
    engine::SceneObject* uiObject = rt.scene.CreateObject("UI");
    ui = uiObject->AddComponent<UIServer>();
    for (const std::string& page : kPages) {
      rt.scene.CreateObject(page + "Panel", uiObject)->AddComponent<CPanel>();
      ui->pages.push_back({page, {page + "Panel"}});
    }
    ui->defaultPage = pages::kLevelList;
    profile->level = 4;
  }

  // What the level start does after the board is built: play starts, the camera moves
  // onto the board and the page "Field" opens.
  void Play(FieldTarget target) {
    profile->target = target;
    session->StartSession(target);
    fieldCamera->ShowField();
    ui->ShowPage(pages::kField);
    Record();
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      SwapBoard::Step();
      Record();
    }
  }
  // Steps until pred holds (at most maxFrames); the frames taken, or -1.
  int StepUntil(const std::function<bool()>& pred, int maxFrames = 1200) {
    for (int i = 1; i <= maxFrames; ++i) {
      Step();
      if (pred())
        return i;
    }
    return -1;
  }
  int StepUntilPage(const std::string& page, int maxFrames = 1200) {
    return StepUntil([this, page] { return ui->currentPage == page; }, maxFrames);
  }
  // A player's swap of the chip at (x, y) towards side, run to its end.
  void PlayerSwap(int x, int y, Side side) {
    Chip* chip = ChipAt(x, y);
    ASSERT_NE(chip, nullptr);
    chip->Swap(side);
    ASSERT_GT(RunSwap(), 0);
    Record();
  }
  bool Shown(const std::string& page) const {
    return std::find(pagesShown.begin(), pagesShown.end(), page) != pagesShown.end();
  }
  bool BoardRemoved() const { return !field->slotFolder; }

  FieldCamera* fieldCamera = nullptr;
  UIServer* ui = nullptr;
  // Every page that became current, in order.
  std::vector<std::string> pagesShown;

private:
  void Record() {
    if (ui->currentPage.empty())
      return;
    if (pagesShown.empty() || pagesShown.back() != ui->currentPage)
      pagesShown.push_back(ui->currentPage);
  }
};

// Three columns of which one swap makes a line of three at y = 1: the 0 at (2, 2)
// dragged down onto the 1 at (2, 1). Nothing lines up before or after.
inline const std::vector<std::string> kOneLine = {
    "2302",
    "0013",
    "3232",
};

} // namespace goaltest
