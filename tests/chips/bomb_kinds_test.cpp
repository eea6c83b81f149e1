#include "tests/match/match_fixture.hpp"

#include "engine/render/animation.hpp"
#include "tests/chips/board_fixture.hpp"

#include "game/chips/effects/lightning.hpp"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace matchtest {
namespace {

using Cell = std::pair<int, int>;

// The chips of the board by cell, held by handle: a destroyed one reads as none.
std::map<Cell, engine::Ref<Chip>> Chips(const MatchBoard& b) {
  std::map<Cell, engine::Ref<Chip>> all;
  for (int x = 0; x < b.width; ++x)
    for (int y = 0; y < b.height; ++y)
      if (Chip* c = b.ChipAt(x, y))
        all[{x, y}] = c;
  return all;
}

// The cells whose chip of `before` has started its destruction (or is already gone).
std::set<Cell> Hit(const std::map<Cell, engine::Ref<Chip>>& before) {
  std::set<Cell> hit;
  for (const auto& [cell, ref] : before)
    if (!ref || ref->destroing)
      hit.insert(cell);
  return hit;
}

// A power-up of kind p in cell (x, y), placed before the event that sets it off.
Chip* Place(MatchBoard& b, int x, int y, Powerup p) {
  Chip* c = b.field->AddPowerup(x, y, p);
  b.Settle();
  b.session->eventCount += 1;
  return c;
}

std::set<Cell> Square(int sx, int sy, int w, int h) {
  std::set<Cell> s;
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy) {
      const int x = sx + dx;
      const int y = sy + dy;
      if ((dx || dy) && x >= 0 && y >= 0 && x < w && y < h)
        s.insert({x, y});
    }
  return s;
}

// A bomb takes nothing for 0.3 s, then the chips of the eight cells around it that
// exist (5 points each) and nothing beyond; the counters come back to rest.
TEST(BombKinds, BombHitsTheCellsAroundItAfterAThirdOfASecond) {
  struct Case {
    const char* what;
    int x, y;
  };
  for (const Case& k :
       {Case{"middle", 2, 2}, Case{"corner", 0, 0}, Case{"top edge", 4, 4}, Case{"side", 0, 2}}) {
    SCOPED_TRACE(k.what);
    MatchBoard b;
    b.BuildSettled({"ooooo", "ooooo", "ooooo", "ooooo", "ooooo"});
    b.Settle();
    engine::Ref<Chip> bomb = Place(b, k.x, k.y, Powerup::SimpleBomb);
    const auto before = Chips(b);
    ScoreLog log(b);
    bomb->DestroyChip();
    EXPECT_EQ(b.ChipAt(k.x, k.y), nullptr) << "leaves its cell at once";
    EXPECT_EQ(b.session->matching(), 1);
    b.Step(17);
    EXPECT_EQ(Hit(before), (std::set<Cell>{{k.x, k.y}})) << "nothing hit before 0.3 s";
    b.Step(2);
    log.Collect();
    const std::set<Cell> area = Square(k.x, k.y, 5, 5);
    std::set<Cell> expected = area;
    expected.insert({k.x, k.y});
    EXPECT_EQ(Hit(before), expected);
    EXPECT_EQ(log.entries.size(), area.size());
    for (const auto& e : log.entries) {
      EXPECT_EQ(e.points, 5);
      EXPECT_TRUE(area.count({e.x, e.y})) << e.x << "," << e.y;
    }
    EXPECT_EQ(b.session->score(), 5 * static_cast<int>(area.size()));
    ASSERT_NE(StepUntil(b, log, [&] { return b.session->CanIWait() && !bomb; }), -1);
    EXPECT_EQ(b.session->matching(), 0);
  }
}

// A line bomb takes every existing cell of its row and column, beyond holes and walls,
// all in one frame, and nothing else.
TEST(BombKinds, LineBombHitsItsWholeRowAndColumnAcrossHolesAndWalls) {
  MatchBoard b;
  b.Picture({"ooooo", "ooooo", "oo oo", "oooBo", "ooooo"});
  b.profile->SetWallV(1, b.Row(1), true); // between (1, 1) and (2, 1)
  b.profile->SetJelly(2, b.Row(0), 2);
  b.Build();
  b.Settle();
  b.Settle();
  engine::Ref<Chip> bomb = Place(b, 2, 1, Powerup::CrossBomb);
  ASSERT_TRUE(bomb);
  const auto before = Chips(b);
  ScoreLog log(b);
  bomb->DestroyChip();
  b.Step(17);
  EXPECT_EQ(Hit(before), (std::set<Cell>{{2, 1}}));
  b.Step(2);
  log.Collect();
  // Row y = 1 and column x = 2: (2, 2) is a hole, (3, 1) a blocker, a wall stands
  // between (1, 1) and the bomb.
  const std::set<Cell> expected{{0, 1}, {1, 1}, {2, 1}, {4, 1}, {2, 0}, {2, 3}, {2, 4}};
  EXPECT_EQ(Hit(before), expected);
  EXPECT_EQ(b.session->score(), 5 * 6);
  for (const auto& e : log.entries)
    EXPECT_EQ(e.points, 5);
  EXPECT_EQ(b.field->GetBlock(3, 1), nullptr) << "the blocker in the row was hit";
  EXPECT_EQ(b.field->GetJelly(2, 0)->level, 1) << "the jelly in the column lost a layer";
  ASSERT_NE(StepUntil(b, log, [&] { return b.session->CanIWait() && !bomb; }), -1);
  EXPECT_EQ(b.session->matching(), 0);
}

// Blockers and jelly in the bomb's square are hit once; those outside it are not.
TEST(BombKinds, BombHitsBlockersAndJellyInItsSquare) {
  MatchBoard b;
  b.Picture({"ooooo", "oBooo", "ooooo", "oooBo"});
  b.profile->SetBlock(1, b.Row(2), 2); // (1, 2), level 2
  b.profile->SetJelly(2, b.Row(2), 2); // a neighbour
  b.profile->SetJelly(2, b.Row(1), 1); // under the bomb
  b.profile->SetJelly(0, b.Row(1), 1); // outside the square
  b.Build();
  b.Settle();
  b.Settle();
  engine::Ref<Chip> bomb = Place(b, 2, 1, Powerup::SimpleBomb);
  bomb->DestroyChip();
  b.Step(20);
  EXPECT_EQ(b.field->GetBlock(1, 2)->level, 1);
  EXPECT_EQ(b.field->GetBlock(3, 0), nullptr) << "(3, 0) is a corner of the square";
  EXPECT_EQ(b.field->GetJelly(2, 2)->level, 1);
  b.Step();
  EXPECT_EQ(b.rt.scene.Find("Jelly_2x1"), nullptr) << "its own cell's jelly";
  EXPECT_NE(b.rt.scene.Find("Jelly_0x1"), nullptr);
}

// A colour bomb draws a bolt to each chip of its colour at once, strikes them 0.3 s
// later for 10 points each with the blockers around them and their jelly, and leaves
// the other colours alone.
TEST(BombKinds, ColourBombStrikesEveryChipOfItsColourWithBolts) {
  MatchBoard b;
  b.Picture({"1o1oo", "oo1Bo", "1oo1o", "oooo1"});
  b.profile->SetJelly(0, b.Row(1), 1);
  b.Build();
  b.Settle();
  b.Settle();
  const int32_t colour = b.ChipAt(0, 3)->id;
  engine::Ref<Chip> bomb = b.field->GetNewColorBomb(4, 3, b.Position(4, 3), colour);
  b.Settle();
  b.session->eventCount += 1;
  std::set<Cell> targets;
  for (const auto& [cell, ref] : Chips(b))
    if (ref->id == colour && ref.Get() != bomb.Get())
      targets.insert(cell);
  ASSERT_GE(targets.size(), 6u);
  const auto before = Chips(b);
  ScoreLog log(b);
  bomb->DestroyChip();

  std::set<const engine::SceneObject*> ends;
  for (Lightning* l : b.rt.scene.FindObjectsOfType<Lightning>()) {
    EXPECT_EQ(l->bend, 3);
    EXPECT_EQ(l->start.Get(), &bomb->Object());
    ends.insert(l->end.Get());
  }
  std::set<const engine::SceneObject*> wanted;
  for (const Cell& c : targets)
    wanted.insert(&b.ChipAt(c.first, c.second)->Object());
  EXPECT_EQ(ends, wanted);

  b.Step(17);
  EXPECT_EQ(Hit(before), (std::set<Cell>{{4, 3}}));
  b.Step(2);
  log.Collect();
  std::set<Cell> expected = targets;
  expected.insert({4, 3});
  EXPECT_EQ(Hit(before), expected);
  EXPECT_EQ(log.entries.size(), targets.size());
  for (const auto& e : log.entries)
    EXPECT_EQ(e.points, 10);
  EXPECT_EQ(b.field->GetBlock(3, 2), nullptr) << "next to a struck chip";
  b.Step();
  EXPECT_EQ(b.rt.scene.Find("Jelly_0x2"), nullptr) << "under a struck chip";
  ASSERT_NE(StepUntil(b, log, [&] { return b.session->CanIWait() && !bomb; }), -1);
  EXPECT_EQ(b.session->matching(), 0);
}

// A chip of the bomb's colour that is already leaving, and a power-up of that colour that
// refuses in its birth event, are not scored by the strike, but the blockers beside them
// and the jelly under them are hit all the same.
TEST(BombKinds, ColourBombHitsAroundChipsOfItsColourThatItDoesNotTake) {
  MatchBoard b;
  b.Picture({"23423", "1B31B", "45454"});
  b.profile->SetJelly(0, b.Row(1), 1);
  b.profile->SetJelly(3, b.Row(1), 1);
  b.Build();
  b.Settle();
  Chip* leaving = b.ChipAt(0, 1);
  const int32_t colour = leaving->id;
  ASSERT_EQ(b.ChipAt(3, 1)->id, colour);
  engine::Ref<Chip> bomb = b.field->GetNewColorBomb(2, 2, b.Position(2, 2), colour);
  b.Settle();
  b.session->eventCount += 1;
  // Born in the event that the strike comes in: it refuses.
  ASSERT_NE(b.field->AddPowerup(3, 1, Powerup::SimpleBomb), nullptr);
  b.Settle();
  leaving->destroing = true;
  ScoreLog log(b);
  bomb->DestroyChip();
  b.Step(25);
  log.Collect();
  EXPECT_TRUE(log.entries.empty()) << "neither chip pays";
  ASSERT_NE(b.ChipAt(3, 1), nullptr);
  EXPECT_FALSE(b.ChipAt(3, 1)->destroing) << "the power-up stays, whole";
  EXPECT_EQ(b.field->GetBlock(1, 1), nullptr) << "beside the leaving chip";
  EXPECT_EQ(b.field->GetBlock(4, 1), nullptr) << "beside the refusing power-up";
  EXPECT_EQ(b.field->GetJelly(0, 1), nullptr);
  EXPECT_EQ(b.field->GetJelly(3, 1), nullptr);
}

// A line bomb sets off a bomb in its row; the bomb hits its own square 0.3 s after that.
// A colour bomb sets off a bomb of its colour likewise.
TEST(BombKinds, PowerUpsHitByABlastGoOffInTurn) {
  for (Powerup first : {Powerup::CrossBomb, Powerup::ColorBomb}) {
    SCOPED_TRACE(static_cast<int>(first));
    MatchBoard b;
    b.BuildSettled({"oooooo", "oooooo", "oooooo", "oooooo"});
    b.Settle();
    engine::Ref<Chip> second = b.field->AddPowerup(4, 1, Powerup::SimpleBomb);
    engine::Ref<Chip> bomb = b.field->GetNewCrossBomb(0, 1, b.Position(0, 1), second->id);
    if (first == Powerup::ColorBomb)
      bomb = b.field->GetNewColorBomb(0, 3, b.Position(0, 3), second->id);
    b.Settle();
    b.session->eventCount += 1;
    // (5, 3) is in the bomb's square only: neither in row 1 nor column 0, and the
    // colour bomb's other targets are the only other hits.
    engine::Ref<Chip> far = b.ChipAt(5, 2);
    const bool farIsColour = far->id == second->id;
    ScoreLog log(b);
    bomb->DestroyChip();
    b.Step(19);
    EXPECT_TRUE(second->destroing);
    EXPECT_EQ(b.ChipAt(4, 1), nullptr);
    EXPECT_EQ(far && far->destroing, farIsColour && first == Powerup::ColorBomb) << "not yet";
    b.Step(19);
    EXPECT_TRUE(!far || far->destroing) << "the second bomb's square";
    ASSERT_NE(StepUntil(b, log, [&] { return b.session->CanIWait() && !bomb && !second; }), -1);
    EXPECT_EQ(b.session->matching(), 0);
  }
}

// A power-up made by a match survives the blast of a power-up that the same match set
// off, keeps its cell and goes off in a later event.
TEST(BombKinds, PowerUpMadeByAMatchSurvivesTheBlastItsMatchSetOff) {
  MatchBoard b;
  b.Picture({"ooooo", "ooooo", "1111o", "ooooo"});
  b.profile->SetPowerup(1, b.Row(1), 1); // a line bomb of the colour in the line
  b.Build();
  b.Settle();
  b.Settle();
  engine::Ref<Chip> lineBomb = b.ChipAt(1, 1);
  ASSERT_EQ(lineBomb->chipType, ChipType::CrossBomb);
  const std::optional<Solution> s = b.Best();
  ASSERT_TRUE(s.has_value());
  ASSERT_EQ(s->count, 4);
  ScoreLog log(b);
  b.session->MatchSolution(*s);
  log.Collect();
  const size_t matchBubbles = log.entries.size();
  ASSERT_TRUE(lineBomb->destroing);
  engine::Ref<Chip> made;
  for (SimpleBomb* k : b.rt.scene.FindObjectsOfType<SimpleBomb>())
    made = k->chip;
  ASSERT_TRUE(made);
  const Slot* cell = b.At(0, 0);
  for (int x = 0; x < 4; ++x)
    if (b.ChipAt(x, 1) == made.Get())
      cell = b.At(x, 1);
  ASSERT_EQ(cell->y, 1) << "the new bomb sits in the line bomb's row";
  const int32_t scoreBefore = b.session->score();
  ASSERT_NE(StepUntil(b, log, [&] { return b.session->CanIWait() && !lineBomb; }), -1);
  ASSERT_TRUE(made);
  EXPECT_FALSE(made->destroing);
  EXPECT_EQ(b.ChipAt(cell->x, 1), made.Get()) << "it keeps its cell";
  ASSERT_GT(log.entries.size(), matchBubbles) << "the blast scored the rest of the row";
  for (size_t i = matchBubbles; i < log.entries.size(); ++i)
    EXPECT_FALSE(log.entries[i].x == cell->x && log.entries[i].y == 1) << "not scored for staying";
  EXPECT_GT(b.session->score(), scoreBefore);
  b.session->eventCount += 1;
  made->DestroyChip();
  EXPECT_TRUE(made->destroing);
  ASSERT_NE(StepUntil(b, log, [&] { return b.session->CanIWait() && !made; }), -1);
}

// Two blasts over the same chip score it once.
TEST(BombKinds, AChipInTwoBlastsScoresOnce) {
  MatchBoard b;
  b.BuildSettled({"ooo", "ooo"});
  b.Settle();
  engine::Ref<Chip> left = b.field->AddPowerup(0, 0, Powerup::SimpleBomb);
  engine::Ref<Chip> right = b.field->AddPowerup(2, 0, Powerup::SimpleBomb);
  b.Settle();
  b.session->eventCount += 1;
  left->DestroyChip();
  right->DestroyChip();
  b.Step(20);
  // (1, 0) and (1, 1) lie in both squares; (0, 1) and (2, 1) in one each.
  EXPECT_EQ(b.session->score(), 4 * 5);
}

// Each kind plays its clip and its crush sound; a colour bomb alone of its colour
// draws no bolt and strikes nothing.
TEST(BombKinds, EachKindPlaysItsClipAndSound) {
  struct Case {
    Powerup p;
    const char* clip;
    const char* sound;
  };
  for (const Case& k : {Case{Powerup::SimpleBomb, "SimpleBump", "BombCrush"},
                        Case{Powerup::CrossBomb, "CrossBump", "CrossBombCrush"},
                        Case{Powerup::ColorBomb, "ColorBump", "ColorBombCrush"}}) {
    SCOPED_TRACE(k.clip);
    chipstest::Board b;
    b.Build({"o"});
    b.Settle();
    Chip* bomb = b.field->AddPowerup(0, 0, k.p);
    b.session->eventCount += 1;
    bomb->DestroyChip();
    const auto* clip = bomb->Object().GetComponent<engine::Animation>();
    ASSERT_NE(clip, nullptr);
    EXPECT_TRUE(clip->IsPlaying(k.clip));
    EXPECT_EQ(b.Sounds(k.sound), 1);
    EXPECT_TRUE(b.rt.scene.FindObjectsOfType<Lightning>().empty());
    b.Step(60);
    EXPECT_EQ(b.session->score(), 0);
    EXPECT_EQ(b.session->matching(), 0);
  }
}

// With generators the board refills and settles after a blast, and every counter is
// back at rest.
TEST(BombKinds, BoardRefillsAndSettlesAfterABlast) {
  MatchBoard b;
  b.BuildSettled({"ooooo", "ooooo", "ooooo", "ooooo", "ooooo"}, true);
  b.Settle();
  engine::Ref<Chip> bomb = Place(b, 2, 2, Powerup::CrossBomb);
  bomb->DestroyChip();
  ScoreLog log(b);
  ASSERT_NE(StepUntil(b, log, [&] { return !bomb && b.session->CanIWait(); }), -1);
  for (int x = 0; x < 5; ++x)
    for (int y = 0; y < 5; ++y) {
      Chip* c = b.ChipAt(x, y);
      ASSERT_NE(c, nullptr) << x << "," << y;
      EXPECT_FALSE(c->destroing);
      EXPECT_FALSE(c->move);
      EXPECT_TRUE(Chip::Coincide(c->Object().Position(), b.Position(x, y)));
    }
  EXPECT_EQ(b.session->matching(), 0);
  EXPECT_EQ(b.session->gravity(), 0);
}

} // namespace
} // namespace matchtest

namespace matchtest {
namespace {

// The whole road in play: a swap lines up four, the turn loop leaves a bomb where the
// chip landed, a second swap puts the bomb into a line of three, and the bomb's blast
// takes the chips around it; the board comes back to rest.
TEST(BombKinds, SwapMakesABombAndASecondSwapSetsItOff) {
  MatchBoard b;
  b.profile->firstStarScore = 100000;
  b.profile->moveCount = 50;
  // y = 3 at the top. Swapping (2, 1) down lines up (0..3, 0); the fall then stacks
  // (3, 1) and (3, 2) of the same colour next to the bomb at (2, 0).
  b.BuildSettled({"ooo1o", "ooo1o", "oo1oo", "11o1o"});
  b.session->StartSession(FieldTarget::Score);
  ScoreLog log(b);
  const auto quiet = [&] { return b.session->CanIWait() && !b.animation->swaping(); };
  ASSERT_NE(StepUntil(b, log, quiet), -1);

  b.ChipAt(2, 1)->Swap(Side::Bottom);
  ASSERT_NE(
      StepUntil(b, log, [&] { return b.ChipAt(2, 0) && b.ChipAt(2, 0)->chipType == ChipType::SimpleBomb; }),
      -1);
  ASSERT_NE(StepUntil(b, log, quiet), -1);
  b.Step(30);
  engine::Ref<Chip> bomb = b.ChipAt(2, 0);
  ASSERT_TRUE(bomb);
  ASSERT_EQ(bomb->chipType, ChipType::SimpleBomb);
  ASSERT_EQ(b.ChipAt(3, 1)->id, bomb->id);
  ASSERT_EQ(b.ChipAt(3, 2)->id, bomb->id);
  // The chips the blast at (3, 0) reaches that the match does not.
  std::vector<engine::Ref<Chip>> around{b.ChipAt(4, 0), b.ChipAt(4, 1), b.ChipAt(2, 1)};
  for (const auto& c : around)
    ASSERT_TRUE(c);
  const int32_t scoreBefore = b.session->score();

  bomb->Swap(Side::Right);
  ASSERT_NE(StepUntil(b, log, [&] { return !bomb; }), -1);
  ASSERT_NE(StepUntil(b, log, quiet), -1);
  for (const auto& c : around)
    EXPECT_FALSE(c) << "taken by the blast";
  // Three matched chips at 3 points and at least the three around at 5.
  EXPECT_GE(b.session->score() - scoreBefore, 3 * 3 + 3 * 5);
  EXPECT_EQ(b.session->matching(), 0);
  EXPECT_EQ(b.session->gravity(), 0);
  EXPECT_EQ(b.session->animate(), 0);
}

} // namespace
} // namespace matchtest
