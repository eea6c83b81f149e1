/*
 * Puts chips on small boards and checks how they travel: falling from cell to cell, flying in off
 * axis, swinging out under a push and being thrown by an explosion. A typical test builds a board
 * from text rows, brings it to rest, disturbs one cell or chip, then steps frame by frame and
 * reads position, speed and the move flag. The session's gravity count and the number of "ChipHit"
 * sounds are the shared evidence: a chip under way holds the count up, and coming to rest lowers
 * it and plays one hit.
 */
#include "tests/chips/board_fixture.hpp"

#include <gtest/gtest.h>

namespace {

using namespace chipstest;
using engine::Vec3;

constexpr float kFrame = engine::Runtime::kFixedFrameTime;

// A resting chip given the cell 0.7 below it: it starts at 2 + 14/60, gains 14/60 a frame,
// snaps onto the cell, and comes to rest one frame later with one "ChipHit".
TEST(ChipMotion, RestingChipFallsOneCellWithTheStartSpeedAndOneHit) {
  Board b;
  b.Build({"o", "o"});
  b.PlaceAtRest();
  Chip* top = b.ChipAt(0, 1);
  // Hiding frees the cell at once, without the 0.1 s that a destroyed chip keeps it, so the very
  // next frame can hand the top chip down.
  b.ChipAt(0, 0)->HideChip();
  const int hitsBefore = b.Sounds("ChipHit");
  const int idBefore = top->movementID;

  b.Step(); // the top cell hands its chip down; the chip sets off in the same frame
  ASSERT_EQ(b.ChipAt(0, 0), top);
  EXPECT_TRUE(top->move);
  EXPECT_EQ(b.session->gravity(), 1);
  EXPECT_NEAR(top->velocity, 2.0f + 14.0f * kFrame, 1e-4f);
  float expected = top->velocity;
  int frames = 1;
  const Vec3 cell = b.Position(0, 0);
  // Twelve steps cover the 0.7: the speeds 2 + 14n/60 for n = 1 to 12 add up to 42.2, and 42.2/60
  // is about 0.703. The speed is then only 4.8, far from the cap of 12, and the bound of 100
  // frames just ends the loop for a chip that never arrives.
  while (!Chip::Coincide(top->Object().Position(), cell) && frames < 100) {
    b.Step();
    ++frames;
    expected = std::min(expected + 14.0f * kFrame, 12.0f);
    EXPECT_NEAR(top->velocity, expected, 1e-4f) << "frame " << frames;
    EXPECT_NEAR(top->Object().Position().x, cell.x, 1e-6f) << "falls straight down";
  }
  // Snapped onto the cell, but still counted as moving until the next frame.
  EXPECT_TRUE(top->move);
  EXPECT_EQ(b.session->gravity(), 1);
  EXPECT_EQ(b.Sounds("ChipHit"), hitsBefore);
  b.Step();
  EXPECT_FALSE(top->move);
  EXPECT_EQ(top->velocity, 0.0f);
  EXPECT_EQ(b.session->gravity(), 0);
  EXPECT_EQ(b.Sounds("ChipHit"), hitsBefore + 1);
  EXPECT_GT(top->movementID, idBefore);
  b.Step(30);
  EXPECT_EQ(b.Sounds("ChipHit"), hitsBefore + 1) << "a resting chip plays nothing more";
}

TEST(ChipMotion, FallsThroughSeveralCellsWithoutStoppingAndNeverFasterThanTheLimit) {
  Board b;
  b.Build({"o", "o", "o", "o", "o", "o", "o", "o", "o", "o", "o", "o"});
  b.PlaceAtRest();
  Chip* top = b.ChipAt(0, 11);
  for (int y = 0; y < 11; ++y)
    b.ChipAt(0, y)->HideChip();
  const int hitsBefore = b.Sounds("ChipHit");
  float lastVelocity = 0.0f;
  float lastY = top->Object().Position().y;
  int frames = 0;
  // The step comes before the check of move, because a resting chip has the flag down until its
  // first frame of falling. Leaving at the break keeps lastVelocity at the speed of the last
  // moving frame; the resting chip itself already reads 0.
  do {
    b.Step();
    ++frames;
    if (!top->move)
      break;
    EXPECT_GE(top->velocity, lastVelocity) << "no stop in between, frame " << frames;
    EXPECT_LE(top->velocity, Chip::velocityLimit);
    const float y = top->Object().Position().y;
    // At the limit one frame covers 12/60 = 0.2, less than a third of the 0.7 between cells.
    EXPECT_LE(lastY - y, Chip::velocityLimit * kFrame + 1e-5f);
    lastVelocity = top->velocity;
    lastY = y;
  } while (frames < 300);
  EXPECT_EQ(b.ChipAt(0, 0), top);
  EXPECT_TRUE(Chip::Coincide(top->Object().Position(), b.Position(0, 0)));
  EXPECT_EQ(b.Sounds("ChipHit"), hitsBefore + 1) << "one hit, on landing";
  // Going from 2 to 12 at 14 per second takes about 0.71 s and 5 units, while eleven cells are 7.7
  // units, so the limit is reached well before landing. The comparison can be exact because the
  // speed is clamped to the limit.
  EXPECT_EQ(lastVelocity, Chip::velocityLimit) << "a fall of eleven cells reaches the limit";
  EXPECT_EQ(b.session->gravity(), 0);
}

// A chip flying in from off its axis goes at 45 degrees until one coordinate snaps.
TEST(ChipMotion, OffAxisChipMovesAtFortyFiveDegreesFirst) {
  Board b;
  b.Build({"___"});
  // The start is 0.7 to the left of the cell and 0.3 above it. At 45 degrees both distances shrink
  // equally, so y arrives first and the last 0.4 runs straight along the row.
  Chip* c = b.field->GetNewSimpleChip(2, 0, b.Position(2, 0) + Vec3{-0.7f, 0.3f, 0.0f}, 1);
  Vec3 before = c->Object().Position();
  b.Step();
  Vec3 d = c->Object().Position() - before;
  EXPECT_GT(d.x, 0.0f);
  EXPECT_NEAR(d.x, -d.y, 1e-6f);
  EXPECT_NEAR(d.Magnitude(), c->velocity * kFrame, 1e-5f) << "the speed is the length of the step";
  b.Settle();
  EXPECT_TRUE(Chip::Coincide(c->Object().Position(), b.Position(2, 0)));
}

TEST(ChipMotion, ChipCreatedAtItsCellRestsInItsFirstFrame) {
  Board b;
  b.Build({"_"});
  b.Step();
  const int hits = b.Sounds("ChipHit");
  ASSERT_EQ(b.session->gravity(), 0);
  Chip* bomb = b.field->AddPowerup(0, 0, Powerup::SimpleBomb);
  // A new chip counts as moving from its creation, even when it already stands on its cell. Its
  // first frame finds nothing left to travel and does a full landing, sound included.
  EXPECT_EQ(b.session->gravity(), 1);
  b.Step();
  EXPECT_FALSE(bomb->move);
  EXPECT_EQ(b.session->gravity(), 0);
  EXPECT_EQ(b.Sounds("ChipHit"), hits + 1);
}

TEST(ChipMotion, NothingMovesWhileNotPlaying) {
  Board b;
  b.Build({"o", "_"});
  b.session->isPlaying = false;
  Chip* c = b.ChipAt(0, 1);
  const Vec3 start = c->Object().Position();
  // The chip now has two reasons to move, an empty cell below and a push. While play is off the
  // push must be kept unspent, so that it still acts once play resumes.
  c->impuls = {3.0f, 0.0f, 0.0f};
  b.Step(20);
  EXPECT_EQ(c->Object().Position(), start);
  EXPECT_EQ(c->impuls, (Vec3{3.0f, 0.0f, 0.0f}));
  b.session->isPlaying = true;
  b.Step();
  EXPECT_NE(c->Object().Position(), start);
}

TEST(ChipMotion, WhileChipsAreDestroyedRestingChipsStayAndMovingOnesArrive) {
  Board b;
  // The chip in (1, 0) holds up whatever is put in (1, 1), and that holds up (1, 2), so neither
  // new cell passes its chip further down.
  b.Build({"o_", "o_", "_o"});
  b.PlaceAtRest();
  Chip* resting = b.ChipAt(0, 2);
  Chip* moving = b.ChipAt(0, 1);
  ActivityHold destroying = b.Hold(Activity::Matching);
  // Both get a new cell by hand: one while it moves, one at rest.
  b.At(1, 1)->SetChip(moving);
  // This flag is the only difference in how the two chips are treated: a chip already under way
  // may finish its trip during the hold, a resting one may not start.
  moving->SetMoving(true);
  b.At(1, 2)->SetChip(resting);
  b.Settle();
  EXPECT_TRUE(Chip::Coincide(moving->Object().Position(), b.Position(1, 1)));
  EXPECT_FALSE(moving->move);
  // For now the chip belongs to (1, 2) but still stands at (0, 2); releasing the hold lets it
  // travel.
  EXPECT_TRUE(Chip::Coincide(resting->Object().Position(), b.Position(0, 2))) << "stays put";
  destroying.Release();
  b.Settle();
  EXPECT_TRUE(Chip::Coincide(resting->Object().Position(), b.Position(1, 2)));
}

TEST(ChipMotion, PushSwingsOutReturnsAndSettles) {
  Board b;
  b.Build({"_o_"});
  b.PlaceAtRest();
  Chip* c = b.ChipAt(1, 0);
  const Vec3 cell = b.Position(1, 0);
  const int hits = b.Sounds("ChipHit");
  c->impuls = {3.0f, 0.0f, 0.0f};
  b.Step();
  EXPECT_TRUE(c->move);
  EXPECT_EQ(b.session->gravity(), 1);
  EXPECT_EQ(c->impulsParent, cell);
  float farthest = 0.0f;
  bool returned = false;
  int frames = 1;
  // A z of -1 in impulsParent means that no push is running; during a push the field holds the
  // anchor that the chip swings around.
  while (c->impulsParent.z != -1.0f && frames < 200) {
    const float out = c->Object().Position().x - cell.x;
    farthest = std::max(farthest, out);
    // The way back counts only after a real swing: with a farthest point of 0.21 the chip must
    // come back inside 0.105.
    if (farthest > 0.1f && out < farthest * 0.5f)
      returned = true;
    EXPECT_NEAR(c->Object().Position().y, cell.y, 1e-6f);
    b.Step();
    ++frames;
  }
  EXPECT_NEAR(farthest, 0.21f, 0.03f);
  EXPECT_TRUE(returned);
  EXPECT_GE(frames, 15);
  EXPECT_LE(frames, 40);
  EXPECT_EQ(c->Object().Position(), cell);
  EXPECT_EQ(c->impuls, (Vec3{}));
  EXPECT_FALSE(c->move);
  EXPECT_EQ(b.session->gravity(), 0);
  EXPECT_EQ(b.Sounds("ChipHit"), hits + 1);
}

TEST(ChipMotion, ChipBeingDestroyedStaysInTheCellStepButFinishesItsPush) {
  Board b;
  b.Build({"o", "_"});
  b.PlaceAtRest();
  Chip* c = b.ChipAt(0, 1);
  // The flag is set directly, without DestroyChip, so no clip or timer runs that would free the
  // cell during the test.
  c->destroing = true;
  // Its cell changes, but it does not travel there while being destroyed.
  b.At(0, 0)->SetChip(c);
  const Vec3 start = c->Object().Position();
  b.Step(10);
  EXPECT_EQ(c->Object().Position(), start);
  c->impuls = {0.0f, 4.0f, 0.0f};
  b.Step();
  EXPECT_NE(c->Object().Position(), start);
  // The chip did not travel and still stands a cell above, so this shows that the anchor comes
  // from its cell and not from its position.
  EXPECT_EQ(c->impulsParent, b.Position(0, 0)) << "a push anchors at the chip's cell";
  for (int i = 0; i < 200 && c->impulsParent.z != -1.0f; ++i)
    b.Step();
  EXPECT_EQ(c->impulsParent.z, -1.0f);
  EXPECT_EQ(b.session->gravity(), 0);
}

TEST(ChipMotion, ChipWhoseCellIsTakenAwayStopsWhereItIs) {
  Board b;
  b.Build({"o", "_", "_"});
  b.PlaceAtRest();
  Chip* c = b.ChipAt(0, 2);
  b.ChipAt(0, 2)->ParentRemove();
  b.At(0, 1)->SetChip(c);
  b.Step(3);
  ASSERT_TRUE(c->move);
  // After three frames the chip is still between two cells. With no cell to head for it must land
  // on the spot, or the gravity count would stay raised for good.
  c->ParentRemove();
  const int hits = b.Sounds("ChipHit");
  b.Step();
  const Vec3 stopped = c->Object().Position();
  EXPECT_FALSE(c->move);
  EXPECT_EQ(b.session->gravity(), 0);
  EXPECT_EQ(b.Sounds("ChipHit"), hits + 1);
  b.Step(10);
  EXPECT_EQ(c->Object().Position(), stopped);
}

TEST(ChipMotion, ExplodePushesByDistanceAndWhatIsLeftOfTheRadius) {
  Board b;
  b.Build({"oooooo"});
  b.PlaceAtRest();
  const Vec3 first = b.Position(0, 0);
  const Vec3 center = first - Vec3{1.0f, 0.0f, 0.0f};
  // The push is distance times force times the square of the unused share of the radius. For chip
  // 1 that is 1.7 * 25 * (1.3/3)^2, about 7.98; chip 3 lies beyond the radius of 3 and gets
  // nothing.
  b.animation->Explode(center, 3.0f, 25.0f);
  // Chip 0 is 1 unit away, chip 1 1.7, chip 2 2.4, chip 3 3.1.
  const float expected[] = {25.0f * (2.0f / 3.0f) * (2.0f / 3.0f),
                            1.7f * 25.0f * (1.3f / 3.0f) * (1.3f / 3.0f),
                            2.4f * 25.0f * (0.6f / 3.0f) * (0.6f / 3.0f), 0.0f};
  for (int x = 0; x < 4; ++x) {
    const Chip* c = b.ChipAt(x, 0);
    EXPECT_NEAR(c->impuls.x, expected[x], 1e-3f) << "chip " << x;
    EXPECT_EQ(c->impuls.y, 0.0f);
  }
  EXPECT_NEAR(b.ChipAt(0, 0)->impuls.x, 11.1f, 0.02f);

  // The pushed chips swing back onto their cells and the board settles.
  b.Settle();
  for (int x = 0; x < 6; ++x)
    EXPECT_TRUE(Chip::Coincide(b.ChipAt(x, 0)->Object().Position(), b.Position(x, 0))) << x;
  EXPECT_EQ(b.session->gravity(), 0);
}

TEST(ChipMotion, ExplodeLeavesTheChipAtTheCentreAndAddsUp) {
  Board b;
  b.Build({"oo"});
  b.PlaceAtRest();
  // A chip at the centre has distance 0 and so gets a push of 0. Its neighbour gets 0.7 * 10 *
  // 0.86^2, about 5.18, from each call, about 10.35 together.
  b.animation->Explode(b.Position(0, 0), 5.0f, 10.0f);
  b.animation->Explode(b.Position(0, 0), 5.0f, 10.0f);
  EXPECT_EQ(b.ChipAt(0, 0)->impuls, (Vec3{}));
  EXPECT_NEAR(b.ChipAt(1, 0)->impuls.x, 2.0f * 0.7f * 10.0f * (4.3f / 5.0f) * (4.3f / 5.0f), 1e-3f);
}

} // namespace
