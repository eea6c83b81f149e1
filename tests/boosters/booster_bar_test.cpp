#include "booster_board.hpp"

#include "game/boosters/booster_list.hpp"
#include "game/ui/page_names.hpp"

#include <gtest/gtest.h>

namespace boostertest {
namespace {

TEST(BoosterList, ShowsTheButtonsWhoseModeMaskHoldsTheLevelsGoal) {
  const struct {
    FieldTarget goal;
    std::vector<std::string> shown;
  } cases[] = {
      {FieldTarget::Score, {"Cut", "Finger", "FreeBombs", "Shake", "Switch"}},
      {FieldTarget::Timer, {"Cut", "Finger", "FreeBombs", "Shake"}},
      {FieldTarget::Jelly, {"Cut", "Finger", "FreeBombs", "Shake", "Switch"}},
  };
  for (const auto& c : cases) {
    BoosterBoard b(c.goal);
    b.Play(kOpenBoard);
    EXPECT_EQ(b.Shown(), c.shown) << static_cast<int>(c.goal);
  }
}

TEST(BoosterList, RefreshesEachTimeTheBarIsShown) {
  BoosterBoard b(FieldTarget::Timer);
  b.Play(kOpenBoard);
  ASSERT_EQ(b.Shown().size(), 4u);
  b.profile->target = FieldTarget::Score; // the next level's goal
  b.ui->ShowPage(pages::kYouWin);
  b.Frames(20);
  EXPECT_TRUE(b.Shown().empty());
  b.ui->ShowPage(pages::kField);
  EXPECT_EQ(b.Shown().size(), 5u);
  // Without a level nothing is shown.
  LevelProfile::main.reset();
  b.rt.scene.FindObjectOfType<BoosterList>()->Refresh();
  EXPECT_TRUE(b.Shown().empty());
}

TEST(BoosterButton, APageButtonShowsItsPageAMessageButtonMessagesItsObject) {
  BoosterBoard b;
  b.Play(kOpenBoard);
  const BoosterButton* cut = b.Button("Cut");
  EXPECT_EQ(cut->type, BoosterButtonType::Page);
  b.Press("Cut");
  EXPECT_EQ(b.ui->currentPage, cut->value);
  b.Cancel();
  b.Frames(20);
  const BoosterButton* shake = b.Button("Shake");
  EXPECT_EQ(shake->type, BoosterButtonType::Message);
  EXPECT_EQ(shake->value, "BoosterActivate");
  b.Press("Shake");
  EXPECT_EQ(b.ui->currentPage, pages::kField);
}

TEST(BoosterPages, APagePressedTwiceRunsOneBooster) {
  BoosterBoard b;
  b.Play(kOpenBoard);
  b.Press("Finger");
  b.Frames(20);
  const size_t once = b.rt.scene.Routines().RunningCount();
  b.Press("Finger");
  b.Frames(20);
  EXPECT_EQ(b.rt.scene.Routines().RunningCount(), once);
  EXPECT_EQ(ControlLock::Count(), 1);
}

// Leaving the level while a booster page is open or a cut chip flies: by a win, by
// pause and quit, by quitting straight away. Input comes back and forceSwap goes at
// once; the next level starts with its counters at rest and no booster routine left.
TEST(BoosterPages, LeavingTheLevelWithAPageOpenOrAFlightOnLeavesNothingBehind) {
  for (const std::string booster : {"Cut", "Finger", "Switch"}) {
    for (const std::string way : {"win", "pause and quit", "quit"}) {
      SCOPED_TRACE(booster + ", " + way);
      BoosterBoard b;
      b.Play(kOpenBoard);
      b.Frames(120);
      const size_t idle = b.rt.scene.Routines().RunningCount();
      b.Press(booster);
      b.Frames(10);
      if (booster == "Cut") {
        b.Tap(0, 0);
        b.Frames(5);
        ASSERT_EQ(b.session->animate(), 1);
      }
      if (way == "win") {
        b.session->ShowWinPopup();
      } else {
        if (way == "pause and quit") {
          b.ui->ShowPage(pages::kPause);
          b.Frames(20);
        }
        b.session->Quit();
      }
      b.Frames(20);
      EXPECT_EQ(ControlLock::Count(), 0);
      EXPECT_TRUE(b.control->Enabled());
      EXPECT_FALSE(b.animation->forceSwap);
      EXPECT_EQ(b.rt.scene.FindObjectOfType<BoosterPage>(), nullptr); // every page hidden

      b.BuildField(); // the next level: its board, its session
      b.RemoveGenerators();
      b.session->StartSession(b.profile->target);
      b.ui->ShowPage(pages::kField);
      b.Frames(120);
      EXPECT_TRUE(b.Clean());
      EXPECT_EQ(b.rt.scene.Routines().RunningCount(), idle);
    }
  }
}

} // namespace
} // namespace boostertest
