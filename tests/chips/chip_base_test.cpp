#include "tests/chips/board_fixture.hpp"

#include "engine/render/animation.hpp"
#include "game/level/messages.hpp"
#include "tests/support/play_writer.hpp"

#include <gtest/gtest.h>

namespace {

using namespace chipstest;
using engine::Vec3;

// Counts the destroy messages its object receives.
class DestroyCounter : public engine::ComponentOf<DestroyCounter> {
public:
  int count = 0;
  void Count() { ++count; }
  const engine::OperationTable* Operations() const override {
    static const engine::OperationTable table =
        engine::Operations<DestroyCounter>().On(messages::kDestroyChipFunction, &DestroyCounter::Count);
    return &table;
  }
};

TEST(ChipBase, NewChipCountsAsMovingAndADestroyedMovingChipBalancesTheCounter) {
  Board b;
  b.Build({"_", "_"});
  b.Step();
  ASSERT_EQ(b.session->gravity(), 0);
  Chip* c = b.field->GetNewSimpleChip(0, 1, {0.0f, 3.0f, 0.0f}, 2);
  EXPECT_TRUE(c->move);
  EXPECT_EQ(c->velocity, 1.0f);
  EXPECT_EQ(b.session->gravity(), 1);
  b.Step(2);
  ASSERT_TRUE(c->move);
  c->HideChip();
  b.Step();
  EXPECT_EQ(b.session->gravity(), 0);
  EXPECT_EQ(b.ChipCount(), 0);
}

TEST(ChipBase, DestroyChipSendsTheMessageAtMostOnce) {
  Board b;
  b.Build({"_"});
  engine::SceneObject* o = b.rt.scene.CreateObject("Bare");
  Chip* c = o->AddComponent<Chip>();
  auto* counter = o->AddComponent<DestroyCounter>();
  c->DestroyChip();
  c->DestroyChip();
  c->HideChip();
  EXPECT_EQ(counter->count, 1);
  EXPECT_TRUE(c->destroing);
  b.Step(5);
  // Nobody on this object destroys it: the chip stays, marked.
  EXPECT_FALSE(o->IsDestroyRequested());
}

TEST(ChipBase, HideChipLeavesTheCellAndGoesWithoutEffect) {
  Board b;
  b.Build({"o"});
  b.Settle();
  b.rt.audio.ClearRecord();
  Chip* c = b.ChipAt(0, 0);
  engine::Ref<Chip> ref = c;
  c->HideChip();
  EXPECT_EQ(b.ChipAt(0, 0), nullptr);
  EXPECT_FALSE(c->parentSlot);
  b.Step();
  EXPECT_FALSE(ref);
  EXPECT_TRUE(b.rt.audio.Played().empty());
  EXPECT_EQ(b.session->matching(), 0);
}

struct ScoreCase {
  float s;
  int id;
  int points;
};

class ChipScore : public ::testing::TestWithParam<ScoreCase> {};

TEST_P(ChipScore, TenPointsAUnitRoundedHalfToEven) {
  const ScoreCase& c = GetParam();
  Board b;
  b.Build({"_"});
  Chip* chip = b.field->GetNewSimpleChip(0, 0, b.Position(0, 0), 0);
  chip->id = c.id;
  chipfall::PlayWriterForTests::SetScore(*b.session, 100);
  chip->SetScore(c.s);
  EXPECT_EQ(b.session->score(), 100 + c.points) << "s = " << c.s << ", id " << c.id;
}

INSTANTIATE_TEST_SUITE_P(Table, ChipScore,
                         ::testing::Values(ScoreCase{1.0f, 0, 10}, ScoreCase{0.5f, 3, 5},
                                           ScoreCase{0.25f, 1, 2},        // 2.5 goes to 2
                                           ScoreCase{0.75f, 1, 8},        // 7.5 goes to 8
                                           ScoreCase{1.25f, 5, 12},       // 12.5 goes to 12
                                           ScoreCase{1.75f, 2, 18},       // 17.5 goes to 18
                                           ScoreCase{0.8f, 4, 8},         // a match of five
                                           ScoreCase{8.0f / 6.0f, 4, 13}, // a match of six
                                           ScoreCase{1.0f, 6, 0}, ScoreCase{1.0f, -1, 0}));

TEST(ChipBase, SlotCrushEmptiesTheHolderAtOnceAndDestroysThePlainChip) {
  Board b;
  b.Build({"o", "o"});
  b.Settle();
  Chip* bottom = b.ChipAt(0, 0);
  engine::Ref<Chip> ref = bottom;
  Chip* top = b.ChipAt(0, 1);
  b.At(0, 0)->CrushChip();
  EXPECT_EQ(b.ChipAt(0, 0), nullptr) << "free at once";
  EXPECT_TRUE(bottom->destroing);
  EXPECT_EQ(b.session->matching(), 1);
  // While the plain chip shrinks, the resting chip above waits.
  b.Step(3);
  EXPECT_TRUE(Chip::Coincide(top->Object().Position(), b.Position(0, 1)));
  b.Step(6); // 0.1 s and a little
  EXPECT_EQ(b.session->matching(), 0);
  EXPECT_FALSE(bottom->parentSlot);
  b.Settle();
  EXPECT_FALSE(ref) << "gone once its clip has played";
  EXPECT_EQ(b.ChipAt(0, 0), top);
  EXPECT_EQ(b.Sounds("ChipCrush"), 1);
  EXPECT_EQ(b.session->gravity(), 0);
}

TEST(ChipBase, CrushOnACellWithoutHolderLogsAndChangesNothing) {
  Board b;
  engine::LogCapture log(b.rt.log);
  engine::SceneObject* o = b.rt.scene.CreateObject("Slot_9x9");
  o->AddComponent<Slot>()->CrushChip();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "I dont have any chip!!! P.S. My name is Slot_9x9"));
  Board empty;
  empty.Build({"_"});
  empty.At(0, 0)->slotForChip->CrushChip(); // no chip: nothing
  EXPECT_EQ(empty.session->matching(), 0);
}

// A crushed chip is let go by its cell at once but leaves 0.1 s later; a chip that fell
// into the cell meanwhile must keep it.
TEST(ChipBase, ChipFallingIntoACrushedCellKeepsIt) {
  Board b;
  b.Build({"o", "_", "o"});
  b.PlaceAtRest();
  // A handle: the crushed chip is gone by the time the board has settled.
  engine::Ref<Chip> crushed = b.ChipAt(0, 0);
  Chip* faller = b.ChipAt(0, 2);
  b.At(0, 0)->CrushChip();
  // The faller was already on its way, so it may go on while chips are destroyed.
  b.At(0, 0)->SetChip(faller);
  faller->SetMoving(true);
  b.Settle();
  b.Step(30);
  EXPECT_TRUE(!crushed || !crushed->parentSlot);
  EXPECT_EQ(b.ChipAt(0, 0), faller);
  EXPECT_EQ(faller->parentSlot.Get(), b.At(0, 0)->slotForChip.Get());
}

TEST(ChipBase, FlashingLastsUntilTheEventMovesOnThenEndsAtACycleStart) {
  Board b;
  b.Build({"o"});
  b.Settle();
  Chip* c = b.ChipAt(0, 0);
  auto* animation = c->Object().GetComponent<engine::Animation>();
  ASSERT_NE(animation, nullptr);
  b.session->eventCount = 7;
  c->Flashing(7);
  b.Step(100);
  EXPECT_TRUE(animation->IsPlaying("Flashing"));
  b.session->eventCount = 8;
  int frames = 0;
  while (animation->IsPlaying("Flashing") && frames < 200) {
    b.Step();
    ++frames;
  }
  EXPECT_FALSE(animation->IsPlaying("Flashing"));
  EXPECT_LE(frames, static_cast<int>(animation->Length("Flashing") * 60.0f) + 3);
  EXPECT_EQ(b.session->eventCount, 8);
}

TEST(ChipBase, PowerUpsNameTheirTypeRecordTheirBirthAndPlayTheirSound) {
  struct Case {
    Powerup p;
    ChipType type;
    const char* sound;
  };
  for (const Case& k : {Case{Powerup::SimpleBomb, ChipType::SimpleBomb, "CreateBomb"},
                        Case{Powerup::CrossBomb, ChipType::CrossBomb, "CreateCrossBomb"},
                        Case{Powerup::ColorBomb, ChipType::ColorBomb, "CreateColorBomb"}}) {
    Board b;
    b.Build({"o", "o"});
    b.Settle();
    EXPECT_EQ(b.ChipAt(0, 0)->chipType, ChipType::SimpleChip);
    b.session->eventCount = 4;
    Chip* bomb = b.field->AddPowerup(0, 0, k.p);
    EXPECT_EQ(bomb->chipType, k.type);
    EXPECT_EQ(b.Sounds(k.sound), 1) << k.type;
    b.Settle();
    // Refused in the event of its birth: it stays, whole and usable.
    bomb->DestroyChip();
    EXPECT_FALSE(bomb->destroing) << k.type;
    EXPECT_EQ(b.session->matching(), 0);
    b.Step(30);
    EXPECT_EQ(b.ChipAt(0, 0), bomb);
    // In a later event it goes.
    engine::Ref<Chip> ref = bomb;
    Chip* above = b.ChipAt(0, 1);
    // The blast takes the chip above, unless a colour bomb of another colour went off.
    const bool aboveSpared = k.p == Powerup::ColorBomb && above->id != bomb->id;
    b.session->eventCount = 5;
    bomb->DestroyChip();
    EXPECT_EQ(b.session->matching(), 1);
    b.Settle();
    b.Step(60);
    EXPECT_FALSE(ref) << k.type;
    EXPECT_EQ(b.session->matching(), 0);
    EXPECT_EQ(b.ChipAt(0, 0), aboveSpared ? above : nullptr)
        << k.type << ": the cell is free for the chip above";
  }
}

// Rebuilding the board while chips are still falling or being destroyed must leave the
// new board's counters true: the old board's chips do not lower them again.
TEST(ChipBase, RebuildMidCascadeKeepsTheNewBoardsCountersTrue) {
  Board b;
  b.Build({"oo", "oo"});
  b.Step(3);
  ASSERT_GT(b.session->gravity(), 0);
  b.ChipAt(0, 0)->DestroyChip();
  ASSERT_EQ(b.session->matching(), 1);
  b.Build({"o", "o"});
  EXPECT_EQ(b.session->gravity(), 2);
  EXPECT_EQ(b.session->matching(), 0);
  b.Step();
  EXPECT_EQ(b.ChipCount(), 2);
  EXPECT_GE(b.session->gravity(), 0);
  EXPECT_EQ(b.session->matching(), 0);
  EXPECT_GT(b.Settle(), 0);
  EXPECT_EQ(b.session->gravity(), 0);
}

} // namespace
