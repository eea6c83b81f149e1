#include "board_fixture.hpp"

#include "game/board/board_snapshot.hpp"
#include "game/board/chip.hpp"
#include "game/board/drop_items.hpp"
#include "game/board/slot.hpp"
#include "game/board/slot_for_chip.hpp"

namespace chipfall::testing {
namespace {

using Snapshot = BoardTest;

// A 9 x 9 level with one of everything, in profile coordinates (board y = 8 - row).
void OneOfEverything(LevelProfile& p) {
  p.SetSlot(1, 1, false); // board (1, 7): a hole
  p.SetBlock(2, 2, 2);    // board (2, 6)
  p.SetJelly(4, 4, 3);    // board (4, 4)
  p.SetWallV(5, 5, true); // board (5, 3) | (6, 3)
  p.SetWallH(6, 6, true); // board (6, 1) under (6, 2)
  p.SetWallV(0, 1, true); // board (0, 7), facing the hole
  p.SetPowerup(7, 7, 3);  // board (7, 1): a colour bomb
  p.SetChip(3, 3, -1);    // board (3, 5): no chip
}

// Straight after the build the board is what its description says, cell by cell; only
// a wall that faces no cell is not built.
TEST_F(Snapshot, AFreshBoardIsItsDescription) {
  OneOfEverything(*profile);
  Build();
  const Field& f = *Board().field;
  const BoardSnapshot snapshot = TakeBoardSnapshot(Board());
  ASSERT_EQ(snapshot.cells.Width(), 9);
  ASSERT_EQ(snapshot.cells.Height(), 9);
  for (int x = 0; x < 9; ++x)
    for (int y = 0; y < 9; ++y) {
      SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
      const CellSnapshot& cell = snapshot.cells(x, y);
      ASSERT_EQ(cell.slot, f.slots(x, y));
      if (!cell.slot) {
        EXPECT_EQ(cell.holder, nullptr);
        EXPECT_EQ(cell.chip.object, nullptr);
        continue;
      }
      EXPECT_EQ(cell.holder, Board().GetSlot(x, y)->slotForChip.Get());
      EXPECT_EQ(cell.block, f.blocks(x, y));
      EXPECT_EQ(cell.jelly, f.jellies(x, y));
      EXPECT_EQ(cell.wallH, f.wallsH(x, y));
      if (x != 0 || y != 7) {
        EXPECT_EQ(cell.wallV, f.wallsV(x, y));
      }
      EXPECT_EQ(cell.chip.id, f.chips(x, y));
      EXPECT_EQ(cell.chip.object != nullptr, f.chips(x, y) >= 0);
      if (cell.chip.object) {
        EXPECT_EQ(cell.chip.plain, f.powerUps(x, y) == 0);
        EXPECT_EQ(cell.chip.potencial, cell.chip.object->GetPotencial());
        EXPECT_FALSE(cell.chip.destroying);
      }
    }
  EXPECT_EQ(snapshot.cells(2, 6).block, 2);
  EXPECT_EQ(snapshot.cells(4, 4).jelly, 3);
  EXPECT_TRUE(snapshot.cells(5, 3).wallV);
  EXPECT_TRUE(snapshot.cells(6, 1).wallH);
  EXPECT_FALSE(snapshot.cells(7, 1).chip.plain);
  EXPECT_TRUE(f.wallsV(0, 7));
  EXPECT_FALSE(snapshot.cells(0, 7).wallV);
}

// The chips fly in from above: none may be matched before they rest, every one once
// the board has settled, and none whose destruction has begun.
TEST_F(Snapshot, ChipsMayBeMatchedOnceTheyRestAndUntilTheyGo) {
  Size(4, 3);
  Build();
  const auto matchable = [this] {
    int n = 0;
    const BoardSnapshot snapshot = TakeBoardSnapshot(Board());
    for (int x = 0; x < 4; ++x)
      for (int y = 0; y < 3; ++y)
        n += snapshot.cells(x, y).chip.matchable ? 1 : 0;
    return std::pair{n, snapshot.settled};
  };
  EXPECT_EQ(matchable(), std::pair(0, false));
  for (int frame = 0; frame < 120; ++frame)
    runtime.Step();
  EXPECT_EQ(matchable(), std::pair(12, true));

  Chip* chip = Board().GetSlot(1, 1)->GetChip();
  chip->DestroyChip();
  const CellSnapshot cell = TakeBoardSnapshot(Board()).cells(1, 1);
  EXPECT_EQ(cell.chip.object, chip);
  EXPECT_TRUE(cell.chip.destroying);
  EXPECT_FALSE(cell.chip.matchable);
}

// A Drop level's item is read as neither a plain chip nor a power-up, and never as one to
// match, even at rest; its exit cell is read as one.
TEST_F(Snapshot, AnItemAndItsExitAreReadAsSuch) {
  Size(3, 3);
  (*profile->drop)[static_cast<size_t>(LevelProfile::Index(1, 0))] = true; // board (1, 2)
  (*profile->exit)[static_cast<size_t>(LevelProfile::Index(2, 2))] = true; // board (2, 0)
  Build();
  for (int frame = 0; frame < 120; ++frame)
    runtime.Step();
  const BoardSnapshot snapshot = TakeBoardSnapshot(Board());
  ASSERT_TRUE(snapshot.settled);
  const ChipSnapshot& item = snapshot.cells(1, 2).chip;
  ASSERT_NE(item.object, nullptr);
  EXPECT_TRUE(item.item);
  EXPECT_FALSE(item.plain);
  EXPECT_FALSE(item.matchable);
  EXPECT_EQ(item.id, kDropItemColourId);
  for (int x = 0; x < 3; ++x)
    for (int y = 0; y < 3; ++y) {
      EXPECT_EQ(snapshot.cells(x, y).exit, x == 2 && y == 0) << x << "," << y;
      if (x != 1 || y != 2) {
        EXPECT_TRUE(snapshot.cells(x, y).chip.plain && snapshot.cells(x, y).chip.matchable) << x << "," << y;
      }
    }
}

// Without a field there is no board to read; outside the board there is no cell.
TEST_F(Snapshot, NoFieldNoCells) {
  const BoardSnapshot none = TakeBoardSnapshot(Board());
  EXPECT_EQ(none.cells.Width(), 0);
  EXPECT_EQ(none.At(0, 0), nullptr);

  Size(3, 2);
  Build();
  const BoardSnapshot board = TakeBoardSnapshot(Board());
  EXPECT_NE(board.At(2, 1), nullptr);
  for (const auto& [x, y] : {std::pair{-1, 0}, {0, -1}, {3, 0}, {0, 2}})
    EXPECT_EQ(board.At(x, y), nullptr) << x << "," << y;
}

} // namespace
} // namespace chipfall::testing
