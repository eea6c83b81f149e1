#include "match_fixture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace matchtest {
namespace {

// The cells whose chips flash now.
std::set<std::pair<int, int>> Flashing(const MatchBoard& b) {
  std::set<std::pair<int, int>> out;
  for (int x = 0; x < b.width; ++x)
    for (int y = 0; y < b.height; ++y)
      if (const Chip* c = b.ChipAt(x, y))
        if (const auto* a = c->Object().GetComponent<engine::Animation>(); a && a->IsPlaying("Flashing"))
          out.insert({x, y});
  return out;
}

// A board with a single move: the 1 at (1, 0) goes up between the two 1s of the top
// row. The hint shows those two and the chip that has to move.
const std::vector<std::string> kOneMove = {"1213", "4156"};
const std::set<std::pair<int, int>> kOneMoveFlash = {{0, 1}, {2, 1}, {1, 0}};

TEST(Hint, ComesAfterFiveQuietSecondsOncePerEvent) {
  MatchBoard b;
  b.BuildSettled(kOneMove);
  ASSERT_EQ(b.session->FindMoves().size(), 1u);
  b.session->StartSession(FieldTarget::Score);
  b.Step(295);
  EXPECT_TRUE(Flashing(b).empty()) << "not before five seconds";
  b.Step(10);
  EXPECT_EQ(Flashing(b), kOneMoveFlash);

  // No second hint in the same event: the flashing goes on, and no new flashing
  // routines are started on the chips.
  const size_t routines = b.rt.scene.Routines().RunningCount();
  for (int i = 0; i < 4; ++i) {
    b.Step(330);
    EXPECT_EQ(Flashing(b), kOneMoveFlash);
    EXPECT_EQ(b.rt.scene.Routines().RunningCount(), routines);
  }

  // A swap that goes back is an event: the flashing stops, and a new hint comes once
  // the board has been quiet again for five seconds.
  const int events = b.session->eventCount;
  b.animation->SwapTwoItem(b.ChipAt(3, 1), b.ChipAt(3, 0));
  int frames = 0;
  while (b.session->animate() > 0 && frames < 100) {
    b.Step();
    ++frames;
  }
  ASSERT_EQ(b.session->eventCount, events + 1);
  b.Step(90);
  EXPECT_TRUE(Flashing(b).empty());
  b.Step(300 - 90 - 5);
  EXPECT_TRUE(Flashing(b).empty());
  b.Step(10);
  EXPECT_EQ(Flashing(b), kOneMoveFlash);
}

// Anything that moves during the five seconds starts the count again.
TEST(Hint, AnyActivityRestartsTheQuietCount) {
  for (const Activity kind : {Activity::Animate, Activity::Matching, Activity::Gravity}) {
    MatchBoard b;
    b.BuildSettled(kOneMove);
    b.session->StartSession(FieldTarget::Score);
    b.Step(200);
    ActivityHold busy = b.Hold(kind);
    b.Step(30);
    busy.Release();
    b.Step(295);
    EXPECT_TRUE(Flashing(b).empty());
    b.Step(10);
    EXPECT_EQ(Flashing(b), kOneMoveFlash);
  }
}

TEST(Hint, ShowHintWithoutALine) {
  // No move at all: nothing flashes.
  {
    MatchBoard b;
    b.BuildSettled({"123", "231", "312"});
    ASSERT_TRUE(b.session->FindMoves().empty());
    b.session->ShowHint();
    b.Step();
    EXPECT_TRUE(Flashing(b).empty());
  }
  // Two power-ups side by side: a move without a solution; both chips flash.
  MatchBoard b;
  b.Picture({"12", "34"});
  b.profile->SetPowerup(0, 0, 2);
  b.profile->SetPowerup(1, 0, 1);
  b.Build();
  b.Settle();
  ASSERT_EQ(b.session->FindMoves().size(), 1u);
  b.session->ShowHint();
  b.Step();
  EXPECT_EQ(Flashing(b), (std::set<std::pair<int, int>>{{0, 1}, {1, 1}}));
}

// ---- Shuffle ----

std::map<std::pair<int32_t, ChipType>, int> Chips(const MatchBoard& b) {
  std::map<std::pair<int32_t, ChipType>, int> out;
  for (const Chip* c : b.rt.scene.FindObjectsOfType<Chip>())
    ++out[{c->id, c->chipType}];
  return out;
}

// Every cell at its place and every chip at its cell.
void ExpectInPlace(const MatchBoard& b) {
  for (int x = 0; x < b.width; ++x)
    for (int y = 0; y < b.height; ++y) {
      const Slot* s = b.At(x, y);
      if (!s)
        continue;
      EXPECT_TRUE(Chip::Coincide(s->Object().Position(),
                                 b.field->SlotPosition(static_cast<float>(x), static_cast<float>(y))));
      if (const Chip* c = s->GetChip()) {
        EXPECT_TRUE(Chip::Coincide(c->Object().Position(), s->Object().Position()));
        EXPECT_EQ(c->parentSlot.Get(), s->slotForChip.Get());
      }
    }
}

// The diagonal pattern of three colours has no move.
std::vector<std::string> Diagonal(int w, int h) {
  std::vector<std::string> rows;
  for (int py = 0; py < h; ++py) {
    std::string row;
    for (int x = 0; x < w; ++x)
      row += static_cast<char>('1' + (x + py) % 3);
    rows.push_back(row);
  }
  return rows;
}

TEST(Shuffle, ABoardWithoutMovesGetsOneWithoutLines) {
  for (const auto& [w, h] : {std::pair{4, 4}, std::pair{6, 5}, std::pair{12, 12}}) {
    SCOPED_TRACE(w * 100 + h);
    MatchBoard b(static_cast<uint64_t>(w * h));
    b.BuildSettled(Diagonal(w, h));
    ASSERT_TRUE(b.session->FindMoves().empty());
    const auto chips = Chips(b);
    const int events = b.session->eventCount;
    b.session->StartSession(FieldTarget::Score);

    // Examined after a quiet second; then play pauses, the cells gather in the centre
    // within about a third of a second, and the rounds begin.
    int paused = 0;
    int firstPaused = -1;
    bool gathered = false;
    for (int frame = 0; frame < 1200 && (firstPaused < 0 || !b.session->isPlaying); ++frame) {
      b.Step();
      if (b.session->isPlaying)
        continue;
      if (firstPaused < 0)
        firstPaused = frame;
      ++paused;
      if (b.session->eventCount == events + 1 && !gathered) {
        gathered = true;
        for (const Slot* s : b.rt.scene.FindObjectsOfType<Slot>())
          EXPECT_TRUE(Chip::Coincide(s->Object().Position(), {0.0f, 0.0f, 0.0f}));
      }
    }
    EXPECT_GE(firstPaused, 60);
    EXPECT_LE(firstPaused, 62);
    EXPECT_TRUE(gathered);
    ASSERT_TRUE(b.session->isPlaying);
    const int rounds = b.session->eventCount - events;
    EXPECT_GE(rounds, 1);
    // A third of a second in, two frames a round, a third of a second out.
    EXPECT_NEAR(paused, 20 + 2 * rounds + 20, 2);
    EXPECT_FALSE(b.session->shuffleGaveUp);

    EXPECT_FALSE(b.session->FindMoves().empty());
    EXPECT_TRUE(b.session->FindSolutions().empty());
    EXPECT_EQ(Chips(b), chips);
    EXPECT_EQ(b.session->animate(), 0);
    EXPECT_EQ(b.session->matching(), 0);
    EXPECT_EQ(b.session->gravity(), 0);
    ExpectInPlace(b);

    // Nothing is left to resolve, and the board is not shuffled again.
    const int after = b.session->eventCount;
    b.Step(120);
    EXPECT_EQ(b.session->eventCount, after);
    EXPECT_EQ(b.session->score(), 0);
  }
}

TEST(Shuffle, ABoardWithMovesIsLeftAlone) {
  MatchBoard b;
  b.BuildSettled(kOneMove);
  std::vector<engine::HandleId> before;
  for (int x = 0; x < 4; ++x)
    for (int y = 0; y < 2; ++y)
      before.push_back(b.ChipAt(x, y)->Id());
  const int events = b.session->eventCount;
  b.session->StartSession(FieldTarget::Score);
  for (int i = 0; i < 200; ++i) {
    b.Step();
    ASSERT_TRUE(b.session->isPlaying);
  }
  EXPECT_EQ(b.session->eventCount, events);
  std::vector<engine::HandleId> after;
  for (int x = 0; x < 4; ++x)
    for (int y = 0; y < 2; ++y)
      after.push_back(b.ChipAt(x, y)->Id());
  EXPECT_EQ(after, before);
}

// The shake booster's shuffle: at least one round even though the board has a move.
TEST(Shuffle, ForcedShuffleExchangesAnyway) {
  MatchBoard b;
  b.BuildSettled({"1213", "4156", "2345"});
  ASSERT_FALSE(b.session->FindMoves().empty());
  std::map<uint64_t, std::pair<int, int>> cellOf;
  const auto key = [](const Chip* c) {
    return (static_cast<uint64_t>(c->Id().slot) << 32) | c->Id().generation;
  };
  for (int x = 0; x < 4; ++x)
    for (int y = 0; y < 3; ++y)
      cellOf[key(b.ChipAt(x, y))] = {x, y};
  const auto chips = Chips(b);
  const int events = b.session->eventCount;
  const engine::RoutineRef run = b.session->StartRoutine(b.session->Shuffle(true));
  EXPECT_FALSE(b.session->isPlaying);
  for (int i = 0; i < 600 && run.IsRunning(); ++i)
    b.Step();
  ASSERT_FALSE(run.IsRunning());
  EXPECT_TRUE(b.session->isPlaying);
  EXPECT_GE(b.session->eventCount, events + 1);
  int moved = 0;
  for (int x = 0; x < 4; ++x)
    for (int y = 0; y < 3; ++y)
      moved += cellOf.at(key(b.ChipAt(x, y))) != std::pair{x, y};
  EXPECT_GT(moved, 0);
  EXPECT_EQ(Chips(b), chips);
  EXPECT_FALSE(b.session->FindMoves().empty());
  EXPECT_TRUE(b.session->FindSolutions().empty());
  ExpectInPlace(b);
}

// Boards that no arrangement of their chips can mend, but new colours can: seven chips
// of one colour and one of another have no arrangement without a line. After its rounds
// of exchanges the shuffle deals the plain chips new colours, and play goes on.
TEST(Shuffle, DealsNewColoursWhenNoArrangementWorks) {
  MatchBoard b;
  b.BuildSettled({"1111", "1121"});
  // The lines stand; forced, as the shake booster asks, the shuffle still runs.
  engine::LogCapture log(b.rt.log);
  const int events = b.session->eventCount;
  const engine::RoutineRef run = b.session->StartRoutine(b.session->Shuffle(true));
  for (int i = 0; i < 1200 && run.IsRunning(); ++i)
    b.Step();
  ASSERT_FALSE(run.IsRunning());
  EXPECT_TRUE(b.session->isPlaying);
  EXPECT_FALSE(b.session->shuffleGaveUp);
  EXPECT_FALSE(b.session->play().Stuck());
  EXPECT_GT(b.session->eventCount, events + SessionAssistant::shuffleRoundLimit);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "dealing the chips new colours"));
  EXPECT_EQ(b.ChipCount(), 8);
  EXPECT_FALSE(b.session->FindMoves().empty());
  EXPECT_TRUE(b.session->FindSolutions().empty());
  b.Step(10);
  EXPECT_EQ(b.session->gravity(), 0);
  ExpectInPlace(b);
}

// Boards on which no colours give a move: a single chip, and three cells in a row. The
// shuffle gives up after its exchanges and its new colours, with a warning each, and the
// goal routine ends the level instead of waiting for a swap that cannot come.
TEST(Shuffle, ABoardWithoutAnyMoveEndsTheLevel) {
  for (const std::vector<std::string>& picture : {std::vector<std::string>{"1"}, {"111"}}) {
    SCOPED_TRACE(picture.front());
    MatchBoard b;
    b.BuildSettled(picture);
    engine::LogCapture log(b.rt.log);
    b.session->StartSession(FieldTarget::Score);
    b.Step(61 + 20 + 4 * SessionAssistant::shuffleRoundLimit + 20 + 5);
    EXPECT_TRUE(b.session->shuffleGaveUp);
    EXPECT_TRUE(b.session->play().Stuck());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Shuffle: no arrangement"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no colours give this board a move; the level ends"));
    // The Score routine judged the level (lost: no points) and took the board away.
    b.Step(600);
    EXPECT_FALSE(b.session->isPlaying);
    EXPECT_EQ(b.rt.scene.FindObjectOfType<Slot>(), nullptr);
  }
}

} // namespace
} // namespace matchtest
