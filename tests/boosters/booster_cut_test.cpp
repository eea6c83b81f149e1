#include "booster_board.hpp"

#include "engine/render/sprite_renderer.hpp"
#include "game/ui/page_names.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace boostertest {
namespace {

// Blockers left, right and above the middle chip, jelly under it.
class CutBoard : public BoosterBoard {
public:
  CutBoard() {
    Picture({"oBoo1", "BoB1o", "ooo1o"});
    profile->SetJelly(1, Row(1), 1);
  }
  void Play() { BoosterBoard::Play({"oBoo1", "BoB1o", "ooo1o"}); }
};

TEST(BoosterCut, TheTappedChipFliesOffUnscoredAndHitsTheBlockersAroundAndTheJellyUnder) {
  CutBoard b;
  b.Play();
  const int moves = b.session->movesCount();
  const int events = b.session->eventCount;
  const int chips = b.ChipCount();
  const size_t seen = b.session->play().Events().size();
  const TakenPieces before = b.session->play().Taken();
  b.Press("Cut");
  EXPECT_EQ(b.ui->currentPage, pages::kBoosterCut);
  EXPECT_FALSE(b.control->Enabled()); // drags do not swap while the page is open
  b.Frames(10);
  engine::Ref<Chip> target = b.ChipAt(1, 1);
  b.Tap(1, 1);

  // In flight: held by animate, drawn above the board, already off its cell's centre.
  b.Frames(20);
  ASSERT_TRUE(target);
  EXPECT_EQ(b.session->animate(), 1);
  EXPECT_EQ(target->Object().GetComponent<engine::SpriteRenderer>()->sortingLayer, engine::kLayerForeground);
  EXPECT_NE(target->Object().Position().x, b.Position(1, 1).x);
  EXPECT_EQ(b.field->GetBlock(0, 1), nullptr);
  EXPECT_EQ(b.field->GetBlock(2, 1), nullptr);
  EXPECT_EQ(b.field->GetBlock(1, 2), nullptr);
  EXPECT_EQ(b.field->GetJelly(1, 1), nullptr);
  EXPECT_EQ(b.session->eventCount, events + 1);
  // The play says a booster acted, once, before the event it made.
  const auto said = b.session->play().EventsSince(seen);
  const auto first = [&](PlayEventKind kind) {
    return std::find_if(said.begin(), said.end(), [kind](const PlayEvent& e) { return e.kind == kind; });
  };
  ASSERT_NE(first(PlayEventKind::BoosterUsed), said.end());
  EXPECT_LT(first(PlayEventKind::BoosterUsed), first(PlayEventKind::BoardEvent));
  EXPECT_EQ(std::count_if(said.begin(), said.end(),
                          [](const PlayEvent& e) { return e.kind == PlayEventKind::BoosterUsed; }),
            1);
  // The cut chip and the three blockers it cleared count as taken (a Collect order's).
  const TakenPieces& taken = b.session->play().Taken();
  EXPECT_EQ(taken.blockers, before.blockers + 3);
  const auto colour = static_cast<size_t>(target->id);
  EXPECT_EQ(taken.colours.at(colour), before.colours.at(colour) + 1);

  b.Frames(60); // the flight lasts a second
  EXPECT_FALSE(target);
  EXPECT_EQ(b.ChipAt(1, 1), nullptr);
  EXPECT_EQ(b.ChipCount(), chips - 1);
  EXPECT_EQ(b.session->score(), 0);
  EXPECT_EQ(b.session->movesCount(), moves);
  b.Frames(20);
  EXPECT_EQ(b.ui->currentPage, pages::kField);
  EXPECT_TRUE(b.Clean());
}

TEST(BoosterCut, APowerUpIsRemovedWithoutGoingOff) {
  BoosterBoard b;
  b.Picture(kOpenBoard);
  b.profile->SetPowerup(1, b.Row(1), 2); // a bomb in the middle of the board
  b.Play(kOpenBoard);
  ASSERT_EQ(b.ChipAt(1, 1)->chipType, ChipType::SimpleBomb);
  const int chips = b.ChipCount();
  b.Press("Cut");
  b.Frames(10);
  b.Tap(1, 1);
  b.Frames(90);
  EXPECT_EQ(b.ChipCount(), chips - 1); // none of its eight neighbours went
  EXPECT_EQ(b.session->score(), 0);
  EXPECT_TRUE(b.Clean());
}

TEST(BoosterCut, NothingIsPickedBeforeTheBoardHasRestedNorOffTheChips) {
  BoosterBoard b;
  b.Picture({"oooo1", "o o1o", "ooo1o"});
  b.Play({"oooo1", "o o1o", "ooo1o"});
  const int chips = b.ChipCount();
  {
    // Chips still falling: a tap picks nothing, the booster keeps waiting.
    const ActivityHold falling = b.Hold(Activity::Gravity);
    b.Press("Cut");
    b.Frames(30);
    b.Tap(0, 0);
    b.Frames(5);
  }
  EXPECT_EQ(b.session->animate(), 0);
  // The hole, and a press off the board, pick nothing either.
  b.Frames(10);
  b.Tap(1, 1);
  b.rt.input.MouseMove({5, 5});
  b.rt.input.NewFrame();
  b.rt.input.MouseButton(0, true);
  b.rt.Step();
  b.rt.input.MouseButton(0, false);
  b.Frames(5);
  EXPECT_EQ(b.session->animate(), 0);
  EXPECT_EQ(b.ChipCount(), chips);
  EXPECT_EQ(b.ui->currentPage, pages::kBoosterCut);
  EXPECT_FALSE(b.control->Enabled());

  // Once the board rests, a tap on a chip takes it.
  b.Tap(0, 0);
  b.Frames(90);
  EXPECT_EQ(b.ChipCount(), chips - 1);
  EXPECT_EQ(b.ui->currentPage, pages::kField);
  EXPECT_TRUE(b.Clean());
}

TEST(BoosterCut, AFlightOutlivesItsPageAndAPageClosedBeforeThePickTakesNothing) {
  BoosterBoard b;
  b.Play(kOpenBoard);
  const int chips = b.ChipCount();
  // Cancelled before any tap: input is back once the page has gone, and later taps do
  // nothing.
  b.Press("Cut");
  b.Frames(10);
  b.Cancel();
  b.Frames(20);
  EXPECT_TRUE(b.Clean());
  b.Tap(0, 0);
  b.Frames(90);
  EXPECT_EQ(b.ChipCount(), chips);

  // Cancelled mid-flight: the chip still lands and animate comes back down.
  b.Press("Cut");
  b.Frames(10);
  b.Tap(0, 0);
  b.Frames(10);
  ASSERT_EQ(b.session->animate(), 1);
  b.Cancel();
  b.Frames(90);
  EXPECT_EQ(b.ChipCount(), chips - 1);
  EXPECT_EQ(b.ui->currentPage, pages::kField);
  EXPECT_TRUE(b.Clean());
}

} // namespace
} // namespace boostertest
