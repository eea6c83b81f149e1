#include "booster_board.hpp"

#include "game/boosters/booster_free_bombs.hpp"
#include "game/boosters/booster_shake.hpp"

#include <gtest/gtest.h>

#include <map>

namespace boostertest {
namespace {

const std::vector<std::string> kWideBoard{"ooooooo1", "oooooo1o", "oooooo1o", "oooooooo"};

TEST(BoosterFreeBombs, SixPowerUpsInTheirOrderATenthOfASecondApartAndOneRunAtATime) {
  BoosterBoard b;
  b.Play(kWideBoard);
  const int plain = b.Count(ChipType::SimpleChip);
  const int events = b.session->eventCount;
  b.Press("FreeBombs");
  // The kind each new power-up is, in the frame it appears.
  std::vector<std::pair<int, ChipType>> made;
  std::map<ChipType, int> before{
      {ChipType::SimpleBomb, 0}, {ChipType::CrossBomb, 0}, {ChipType::ColorBomb, 0}};
  for (int frame = 0; frame < 90; ++frame) {
    if (frame == 10)
      b.Press("FreeBombs"); // while it runs: nothing
    b.Frames();
    for (auto& [kind, count] : before) {
      const int now = b.Count(kind);
      for (; count < now; ++count)
        made.emplace_back(frame, kind);
    }
  }
  ASSERT_EQ(made.size(), 6u);
  const ChipType order[] = {ChipType::SimpleBomb, ChipType::SimpleBomb, ChipType::SimpleBomb,
                            ChipType::CrossBomb,  ChipType::CrossBomb,  ChipType::ColorBomb};
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(made[i].second, order[i]) << i;
    if (i > 0) {
      EXPECT_EQ(made[i].first - made[i - 1].first, 6) << i; // 0.1 s at 60 frames a second
    }
  }
  EXPECT_EQ(b.Count(ChipType::SimpleChip), plain - 6);
  EXPECT_EQ(b.session->eventCount, events + 1);
  EXPECT_FALSE(*BoosterFreeBombs::busy);
  EXPECT_TRUE(b.Clean());
}

TEST(BoosterFreeBombs, ABoardWithoutPlainChipsGetsNothing) {
  BoosterBoard b;
  const std::vector<std::string> rows{"oo", "oo"};
  b.Picture(rows);
  for (int x = 0; x < 2; ++x)
    for (int y = 0; y < 2; ++y)
      b.profile->SetPowerup(x, y, 2);
  b.Play(rows);
  const int events = b.session->eventCount;
  b.Press("FreeBombs");
  EXPECT_FALSE(*BoosterFreeBombs::busy);
  b.Frames(60);
  EXPECT_EQ(b.Count(ChipType::SimpleBomb), 4);
  EXPECT_EQ(b.session->eventCount, events);
}

// The chip colours of the board, cell by cell.
std::vector<int> Colours(const BoosterBoard& b) {
  std::vector<int> out;
  for (int x = 0; x < b.width; ++x)
    for (int y = 0; y < b.height; ++y)
      out.push_back(b.ChipAt(x, y) ? b.ChipAt(x, y)->id : -1);
  return out;
}

TEST(BoosterShake, ReshufflesABoardThatHasMovesAndTwoQuickPressesShuffleOnce) {
  // The same board and seed, once pressed once and once pressed twice.
  std::vector<int> events;
  for (int presses : {1, 2}) {
    BoosterBoard b;
    b.Play(kWideBoard);
    const std::vector<int> before = Colours(b);
    const int start = b.session->eventCount;
    for (int i = 0; i < presses; ++i) {
      b.Press("Shake");
      b.Frames(3);
    }
    EXPECT_TRUE(*BoosterShake::busy);
    b.Frames(120);
    EXPECT_NE(Colours(b), before);
    EXPECT_FALSE(*BoosterShake::busy);
    EXPECT_TRUE(b.session->isPlaying);
    EXPECT_TRUE(b.Clean());
    events.push_back(b.session->eventCount - start);
  }
  EXPECT_GE(events[0], 1);
  EXPECT_EQ(events[1], events[0]);
}

TEST(BoosterShake, WaitsForAShuffleThatRunsAndForFallingChips) {
  BoosterBoard b;
  b.Play(kWideBoard);
  {
    const ActivityHold falling = b.Hold(Activity::Gravity);
    b.Press("Shake");
    b.Frames(30);
    EXPECT_EQ(b.session->eventCount, 1);
  }
  // The board has rested, yet the session's own shuffle has turned play off: still wait.
  b.session->isPlaying = false;
  b.Frames(30);
  EXPECT_EQ(b.session->eventCount, 1);
  b.session->isPlaying = true;
  b.Frames(120);
  EXPECT_GT(b.session->eventCount, 1);
  EXPECT_FALSE(*BoosterShake::busy);
}

TEST(MessageBoosters, ABarHiddenMidRunEndsTheRunAndLowersBusy) {
  BoosterBoard b;
  b.Play(kWideBoard);
  b.Press("FreeBombs");
  b.Press("Shake");
  b.Frames(9); // the first bomb is there
  ASSERT_TRUE(*BoosterFreeBombs::busy);
  const int bombs = b.Count(ChipType::SimpleBomb);
  b.session->ShowLosePopup();
  b.Frames(60);
  EXPECT_FALSE(*BoosterFreeBombs::busy);
  EXPECT_FALSE(*BoosterShake::busy);
  EXPECT_EQ(b.Count(ChipType::SimpleBomb), bombs);
  // The shuffle belongs to the level, which has ended: it finished without playing on.
  EXPECT_FALSE(b.session->isPlaying);
  EXPECT_TRUE(b.session->play().Ended());
}

} // namespace
} // namespace boostertest
