/*
 * Builds boards from a level profile and hits their cells, checking how blockers and jellies lose
 * levels and when their objects go. A blocker takes at most one level per event, and
 * SessionAssistant's MatchingCounter starts the next event; a jelly loses a layer at each hit. A
 * destroyed object stays readable until runtime.Step ends the frame, so levels and destroy
 * requests are checked before stepping. Profile rows count from the top, hence the 9 - 1 - y in
 * the calls that place something at board height y.
 */
#include "board_fixture.hpp"

#include "engine/render/animation.hpp"
#include "game/board/block.hpp"
#include "game/board/board_snapshot.hpp"
#include "game/board/content_assistant.hpp"
#include "game/board/jelly.hpp"
#include "game/board/slot.hpp"
#include "game/board/slot_gravity.hpp"
#include "game/level/messages.hpp"
#include "game/session/session_assistant.hpp"

namespace chipfall::testing {
namespace {

using Blockers = BoardTest;

// Answers 0 or 1: 1 when Find returns an object that has no destroy request, otherwise 0.
int Live(engine::Scene& scene, const char* name) {
  int n = 0;
  for (engine::SceneObject* o = scene.Find(name); o && n < 1; o = nullptr)
    n += o->IsDestroyRequested() ? 0 : 1;
  return n;
}

TEST_F(Blockers, BuildMakesBlockersThatStopGravity) {
  profile->SetBlock(4, 4, 2); // board (4, 4)
  Build();
  Block* block = Board().GetBlock(4, 4);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block->Object().Name(), "Block_4x4");
  EXPECT_EQ(block->Object().Parent(), &Board().GetSlot(4, 4)->Object());
  EXPECT_EQ(block->slot.Get(), Board().GetSlot(4, 4));
  EXPECT_EQ(block->level, 2);
  // A blocker ignores hits of the event it was born in. Those of the build are born in event 0,
  // before the first event of play, so hits in event 1 already count.
  EXPECT_EQ(block->eventCountBorn, 0);
  EXPECT_FALSE(Board().GetSlot(4, 4)->gravity);
  EXPECT_EQ(Board().GetSlot(4, 4)->GetChip(), nullptr);
  EXPECT_EQ(TakeBoardSnapshot(Board()).cells(4, 4).block, 2);
  // Sprites are indexed by level - 1: level 2 shows entry 1, and level 1 shows entry 0.
  EXPECT_EQ(block->sr->sprite, block->sprites.at(1));
  // Cells below a blocker are in shadow.
  EXPECT_TRUE(Board().GetSlot(4, 3)->GetShadow());
  EXPECT_FALSE(Board().GetSlot(3, 3)->GetShadow());
}

TEST_F(Blockers, OneLevelPerEventWhateverTheNumberOfHits) {
  profile->SetBlock(4, 4, 2);
  Build();
  Block* block = Board().GetBlock(4, 4);
  // Three matched chips next to it in the first event of the level.
  Board().BlockCrush(3, 4, true);
  Board().BlockCrush(5, 4, true);
  Board().BlockCrush(4, 5, true);
  // The true argument makes a hit reach the neighbours of the cell named. Three hits in one event
  // cost one level, 2 - 1 = 1; counted one by one they would have finished the blocker.
  EXPECT_EQ(block->level, 1);
  EXPECT_EQ(TakeBoardSnapshot(Board()).cells(4, 4).block, 1);
  EXPECT_EQ(block->sr->sprite, block->sprites.at(0));
  EXPECT_TRUE(block->Object().GetComponent<engine::Animation>()->IsPlaying("BlockCrush"));
  EXPECT_EQ(Live(runtime.scene, "BlockCrush"), 1);

  // Without a new event the next hit would be ignored, as the second and third above were.
  SessionAssistant::main->MatchingCounter();
  Board().BlockCrush(4, 4, false);
  EXPECT_EQ(block->level, 0);
  // Knocked down, it blocks nothing though its object lasts to the end of the frame;
  // the build's description keeps the level's blocker.
  EXPECT_EQ(TakeBoardSnapshot(Board()).cells(4, 4).block, 0);
  EXPECT_EQ(Board().field->blocks(4, 4), 2);
  EXPECT_TRUE(Board().GetSlot(4, 4)->gravity);
  EXPECT_TRUE(block->Object().IsDestroyRequested());
  EXPECT_FALSE(Board().GetSlot(4, 3)->GetShadow());
  // More hits in the same frame find nothing left to hit.
  SessionAssistant::main->MatchingCounter();
  Board().BlockCrush(4, 4, false);
  EXPECT_EQ(block->level, 0);
  runtime.Step();
  EXPECT_EQ(Board().GetBlock(4, 4), nullptr);
}

TEST_F(Blockers, ChipFallsIntoTheCellOfABrokenBlocker) {
  profile->SetBlock(4, 4, 1);
  Build();
  // Time for the falling chips to settle, so that an empty cell afterwards means the blocker keeps
  // them out and not that they are still on their way.
  for (int i = 0; i < 240; ++i)
    runtime.Step();
  ASSERT_EQ(Board().GetSlot(4, 4)->GetChip(), nullptr);
  Board().BlockCrush(4, 4, false);
  for (int i = 0; i < 240; ++i)
    runtime.Step();
  EXPECT_NE(Board().GetSlot(4, 4)->GetChip(), nullptr);
  EXPECT_EQ(Board().GetBlock(4, 4), nullptr);
}

TEST_F(Blockers, WallDoesNotShieldABlocker) {
  profile->SetBlock(5, 4, 1);    // board (5, 4)
  profile->SetWallV(4, 4, true); // between board (4, 4) and (5, 4)
  Build();
  // The missing link shows that the wall is in place. The hit below still passes, so hits on
  // neighbours must not depend on the links between slots.
  ASSERT_EQ((*Board().GetSlot(4, 4))[Side::Right], nullptr);
  Board().BlockCrush(4, 4, true);
  EXPECT_TRUE(Board().GetBlock(5, 4)->Object().IsDestroyRequested());
}

TEST_F(Blockers, BlockerMadeInAnEventIgnoresHitsOfThatEvent) {
  Build();
  Slot& cell = *Board().GetSlot(1, 1);
  // Made by hand while an event is running, so the first hit falls in the blocker's birth event
  // and is ignored. After MatchingCounter it takes one, this time sent as a scene message, which
  // has to end in the same handling as the direct call.
  auto* block = ContentAssistant::main->GetItem<Block>("Block");
  block->slot = &cell;
  block->level = 1;
  block->Initialize();
  block->BlockCrush();
  EXPECT_EQ(block->level, 1);
  SessionAssistant::main->MatchingCounter();
  block->Object().SendMessage(messages::kBlockCrush);
  EXPECT_EQ(block->level, 0);
}

TEST_F(Blockers, HitsWhereThereIsNothingDoNothing) {
  // Profile (0, 0) is board (0, 8), so the hits below cover a hole, a place far off the board and
  // a cell without jelly. None may throw or leave an effect object behind.
  profile->SetSlot(0, 0, false);
  Build();
  EXPECT_NO_THROW(Board().BlockCrush(0, 8, true));
  EXPECT_NO_THROW(Board().BlockCrush(-5, 40, true));
  EXPECT_NO_THROW(Board().JellyCrush(3, 3));
  EXPECT_EQ(Board().GetBlock(0, 8), nullptr);
  EXPECT_EQ(Board().GetJelly(-1, 0), nullptr);
  EXPECT_EQ(runtime.scene.Find("JellyCrush"), nullptr);
  EXPECT_EQ(runtime.scene.Find("BlockCrush"), nullptr);
}

TEST_F(Blockers, HitsReachTheCellsBlockerWhateverTheNamesSay) {
  profile->SetBlock(1, 9 - 1 - 1, 2); // board (1, 1)
  profile->SetBlock(4, 9 - 1 - 4, 2); // board (4, 4)
  Build();
  Block* first = Board().GetBlock(1, 1);
  Block* own = Board().GetBlock(4, 4);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(own, nullptr);
  // The earlier blocker takes the later one's name, which a name lookup finds first.
  own->Object().SetName("Renamed");
  first->Object().SetName("Block_4x4");
  // Makes sure the trap is set: a lookup by name would now answer the wrong blocker, so the hit
  // can reach the right one only through its cell.
  ASSERT_EQ(runtime.scene.Find("Block_4x4"), &first->Object());

  EXPECT_EQ(Board().GetBlock(4, 4), own);
  Board().BlockCrush(4, 4, false);
  EXPECT_EQ(own->level, 1);
  EXPECT_EQ(first->level, 2);
}

using JellyLayers = BoardTest;

TEST_F(JellyLayers, HitsReachTheCellsJellyWhateverTheNamesSay) {
  profile->SetJelly(1, 9 - 1 - 1, 2); // board (1, 1)
  profile->SetJelly(4, 9 - 1 - 4, 2); // board (4, 4)
  Build();
  Jelly* first = Board().GetJelly(1, 1);
  Jelly* own = Board().GetJelly(4, 4);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(own, nullptr);
  own->Object().SetName("Renamed");
  first->Object().SetName("Jelly_4x4");
  // A stranger carrying a jelly, made after the board, takes the first one's name.
  auto* stranger = ContentAssistant::main->GetItem<Jelly>("Jelly");
  stranger->level = 2;
  stranger->Object().SetName("Jelly_1x1");
  ASSERT_EQ(runtime.scene.Find("Jelly_4x4"), &first->Object());

  // At (4, 4) a lookup by name would find the first jelly, and at (1, 1) the stranger, which was
  // never put in a cell. Both hits must go by the cell instead.
  Board().JellyCrush(4, 4);
  EXPECT_EQ(own->level, 1);
  EXPECT_EQ(first->level, 2);
  Board().JellyCrush(1, 1);
  EXPECT_EQ(first->level, 1);
  EXPECT_EQ(stranger->level, 2);
}

TEST_F(JellyLayers, TheJellyOfABoardTakenAwayThisFrameTakesNoHit) {
  profile->SetJelly(2, 9 - 1 - 3, 2); // board (2, 3)
  Build();
  Jelly* jelly = Board().GetJelly(2, 3);
  ASSERT_NE(jelly, nullptr);
  Board().RemoveField();
  // No step comes between the removal and the hit, so the jelly object still exists and its level
  // can be read. Being due for destruction is enough to spare it.
  Board().JellyCrush(2, 3);
  EXPECT_EQ(jelly->level, 2);
  EXPECT_EQ(runtime.scene.Find("JellyCrush"), nullptr);
}

TEST_F(JellyLayers, EachHitTakesOneLayerWithoutEventGuard) {
  profile->SetJelly(2, 9 - 1 - 3, 3); // board (2, 3)
  Build();
  Jelly* jelly = Board().GetJelly(2, 3);
  ASSERT_NE(jelly, nullptr);
  EXPECT_EQ(jelly->Object().Name(), "Jelly_2x3");
  EXPECT_EQ(Board().field->jellies(2, 3), 3);
  runtime.Step();
  EXPECT_EQ(jelly->sr->sprite, jelly->sprites.at(2));

  // No MatchingCounter call separates these hits, yet each one counts: 3 to 2, 2 to 1, and the
  // third asks for the object's destruction.
  Board().JellyCrush(2, 3);
  EXPECT_EQ(jelly->level, 2);
  EXPECT_EQ(jelly->sr->sprite, jelly->sprites.at(1));
  Board().JellyCrush(2, 3);
  Board().JellyCrush(2, 3);
  EXPECT_TRUE(jelly->Object().IsDestroyRequested());
  // A fourth hit in the same frame finds the layer gone: no second effect.
  Board().JellyCrush(2, 3);
  // The last hit does not count down to 0 as it does for a blocker. To learn whether a jelly is
  // gone, look at the destroy request or the snapshot, not at the level.
  EXPECT_EQ(jelly->level, 1);
  EXPECT_EQ(TakeBoardSnapshot(Board()).cells(2, 3).jelly, 0);
  EXPECT_EQ(Board().field->jellies(2, 3), 3); // the build's copy is not updated
  runtime.Step();
  EXPECT_EQ(Board().GetJelly(2, 3), nullptr);
  EXPECT_EQ(runtime.scene.FindObjectsOfType<Jelly>().size(), 0u);
}

TEST_F(JellyLayers, CrushEffectsRemoveThemselves) {
  profile->SetJelly(0, 8, 2);
  Build();
  Board().JellyCrush(0, 0);
  engine::SceneObject* effect = runtime.scene.Find("JellyCrush");
  ASSERT_NE(effect, nullptr);
  // Cell (0, 0) is four cells of 0.7 from the centre of a 9 by 9 board: -4 * 0.7 = -2.8 on both
  // axes.
  ExpectAt(effect->Position(), -2.8f, -2.8f);
  for (int i = 0; i < 60; ++i)
    runtime.Step();
  EXPECT_EQ(runtime.scene.Find("JellyCrush"), nullptr);
}

} // namespace
} // namespace chipfall::testing
