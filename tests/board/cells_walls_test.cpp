/*
 * Builds boards of different sizes and shapes and checks where their cells stand, what they are
 * called, how they link to their neighbours, and how walls and holes cut those links. Levels are
 * written in profile coordinates with row 0 at the top and read back in board coordinates with y =
 * 0 at the bottom: a cell or vertical wall in row r lands at height - 1 - r, a horizontal wall at
 * height - 2 - r. The last tests hand a chip from cell to cell and check that holder, chip and
 * scene parent agree.
 */
#include "board_fixture.hpp"

#include "engine/core/log.hpp"
#include "game/board/block.hpp"
#include "game/board/board_snapshot.hpp"
#include "game/board/chip.hpp"
#include "game/board/jelly.hpp"
#include "game/board/slot.hpp"
#include "game/board/slot_for_chip.hpp"
#include "game/board/wall.hpp"
#include "game/level/utils.hpp"

#include <memory>
#include <string>

namespace chipfall::testing {
namespace {

using CellsAndWalls = BoardTest;

// Counts from the grid, not by name. A handle reads as false where no cell was built and also once
// the cell's object is destroyed, so holes and removed cells are left out.
int LiveCells(const FieldAssistant& board) {
  int n = 0;
  for (int x = 0; x < board.slots.Width(); ++x)
    for (int y = 0; y < board.slots.Height(); ++y)
      n += board.slots(x, y) ? 1 : 0;
  return n;
}

// A board of w by h cells, one cell (x, y) of it, and the position (px, py) where that cell must
// stand.
struct GeometryCase {
  int w, h, x, y;
  float px, py;
};

TEST_F(CellsAndWalls, CellsStandOnTheCentredGridAndCarryTheirNames) {
  // Cells are 0.7 apart and the board is centred on the origin: px = (x - (w - 1) / 2) * 0.7, and
  // py likewise from y and h. For cell (0, 0) of a 6 by 8 board that is -2.5 * 0.7 = -1.75 and
  // -3.5 * 0.7 = -2.45. With an even size no cell stands on the centre line.
  for (const GeometryCase c : {GeometryCase{9, 9, 0, 0, -2.8f, -2.8f}, GeometryCase{9, 9, 4, 4, 0.0f, 0.0f},
                               GeometryCase{9, 9, 8, 8, 2.8f, 2.8f}, GeometryCase{6, 8, 0, 0, -1.75f, -2.45f},
                               GeometryCase{6, 8, 5, 7, 1.75f, 2.45f}}) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " cell " + std::to_string(c.x) + "," +
                 std::to_string(c.y));
    Size(c.w, c.h);
    // From the second pass on, this builds over the previous board with no step between, so the
    // grid, the folder and the size must already answer for the new one.
    Build();
    Slot* slot = Board().GetSlot(c.x, c.y);
    ASSERT_NE(slot, nullptr);
    ExpectAt(slot->Object().Position(), c.px, c.py);
    const std::string key = std::to_string(c.x) + "x" + std::to_string(c.y);
    EXPECT_EQ(slot->Object().Name(), "Slot_" + key);
    EXPECT_EQ(Board().slots(c.x, c.y).Get(), slot);
    EXPECT_EQ(slot->Object().Parent(), Board().slotFolder.Get());
    EXPECT_EQ(FieldAssistant::width(), c.w);
    EXPECT_EQ(FieldAssistant::height(), c.h);
  }
}

TEST_F(CellsAndWalls, ProfileRowZeroIsTheTopRowOfTheBoard) {
  // A single cell is left in an otherwise empty profile, so a board built upside down would show
  // it at (0, 0) and not at (0, 8).
  for (int x = 0; x < LevelProfile::maxSize; ++x)
    for (int y = 0; y < LevelProfile::maxSize; ++y)
      profile->SetSlot(x, y, x == 0 && y == 0);
  Build();
  ASSERT_EQ(LiveCells(Board()), 1);
  Slot* slot = Board().GetSlot(0, 8);
  ASSERT_NE(slot, nullptr);
  EXPECT_EQ(slot->Object().Name(), "Slot_0x8");
  EXPECT_EQ(Board().slots(0, 8).Get(), slot);
  EXPECT_EQ(Board().GetSlot(0, 0), nullptr);
}

TEST_F(CellsAndWalls, GetSlotAnswersNoneOffTheBoardAndOnHoles) {
  profile->SetSlot(3, 9 - 1 - 2, false); // board cell (3, 2)
  Build();
  EXPECT_EQ(Board().GetSlot(-1, 0), nullptr);
  EXPECT_EQ(Board().GetSlot(9, 0), nullptr);
  EXPECT_EQ(Board().GetSlot(0, 9), nullptr);
  EXPECT_EQ(Board().GetSlot(3, 2), nullptr);
  EXPECT_NE(Board().GetSlot(3, 3), nullptr);
  EXPECT_EQ(Board().GetNearSlot(3, 3, Side::Bottom), nullptr);
  EXPECT_EQ(Board().GetNearSlot(3, 3, Side::Top), Board().GetSlot(3, 4));
  // The hole's neighbours do not link to it.
  EXPECT_EQ((*Board().GetSlot(3, 3))[Side::Bottom], nullptr);
  EXPECT_EQ((*Board().GetSlot(2, 2))[Side::Right], nullptr);
}

// A 6 x 8 board, so that swapped coordinates or a wrong row length in the grid show: holes
// in two corners and one inside, and a jelly and a blocker in every cell.
TEST_F(CellsAndWalls, GridLookupsAtTheEdgesAndHolesOfANonSquareBoard) {
  // The size is set first because the rows below are counted from a height of 8: hole (2, 3) is
  // row 8 - 1 - 3 = 4.
  Size(6, 8);
  const int holes[][2] = {{0, 7}, {5, 0}, {2, 3}};
  for (const auto& h : holes)
    profile->SetSlot(h[0], 8 - 1 - h[1], false);
  // The holes are given a jelly and a blocker too; the lookups below must still answer none there.
  for (int x = 0; x < 6; ++x)
    for (int y = 0; y < 8; ++y) {
      profile->SetJelly(x, 8 - 1 - y, 1);
      profile->SetBlock(x, 8 - 1 - y, 1);
    }
  Build();

  struct Case {
    int x, y;
    bool cell;
  };
  // The false cases are the three holes, places one step off an edge or corner, and (7, 5), which
  // is the far corner cell with x and y swapped. In a flat grid with rows of 6, (6, 0) would land
  // on the entry of (0, 1) unless x is checked by itself.
  for (const Case c :
       {Case{0, 0, true}, Case{5, 7, true}, Case{0, 6, true}, Case{4, 0, true}, Case{5, 1, true},
        Case{0, 7, false}, Case{5, 0, false}, Case{2, 3, false}, Case{-1, 0, false}, Case{0, -1, false},
        Case{6, 0, false}, Case{0, 8, false}, Case{7, 5, false}, Case{-1, -1, false}, Case{6, 8, false}}) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    Slot* slot = Board().GetSlot(c.x, c.y);
    if (!c.cell) {
      EXPECT_EQ(slot, nullptr);
      EXPECT_EQ(Board().GetJelly(c.x, c.y), nullptr);
      EXPECT_EQ(Board().GetBlock(c.x, c.y), nullptr);
      // Hits must be as tolerant as lookups where there is no cell.
      EXPECT_NO_THROW(Board().JellyCrush(c.x, c.y));
      EXPECT_NO_THROW(Board().BlockCrush(c.x, c.y, false));
      continue;
    }
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->x, c.x);
    EXPECT_EQ(slot->y, c.y);
    ASSERT_NE(Board().GetJelly(c.x, c.y), nullptr);
    EXPECT_EQ(Board().GetJelly(c.x, c.y)->Object().Parent(), &slot->Object());
    ASSERT_NE(Board().GetBlock(c.x, c.y), nullptr);
    EXPECT_EQ(Board().GetBlock(c.x, c.y)->slot.Get(), slot);
  }
  // The neighbours of a hole do not reach into it, nor past the edge.
  EXPECT_EQ(Board().GetNearSlot(0, 6, Side::Top), nullptr);
  EXPECT_EQ(Board().GetNearSlot(4, 0, Side::Right), nullptr);
  EXPECT_EQ(Board().GetNearSlot(5, 1, Side::Bottom), nullptr);
  EXPECT_EQ(Board().GetNearSlot(5, 1, Side::Right), nullptr);
  EXPECT_EQ(Board().GetNearSlot(5, 1, Side::Top), Board().GetSlot(5, 2));
  // 48 places less the 3 holes leave 45 cells.
  EXPECT_EQ(LiveCells(Board()), 6 * 8 - 3);
}

TEST_F(CellsAndWalls, AFieldLargerThanTheBuiltGridHasNoCellsBeyondIt) {
  Build();
  auto larger = std::make_shared<Field>(12, 12);
  larger->slots(10, 10) = true;
  larger->slots(3, 3) = true;
  // Just the description is swapped; the 9 by 9 grid of cells stays. A cell is found when both
  // have it: (10, 10) is in the new field but outside the grid, and (4, 4) is in the grid but not
  // in the new field.
  Board().field = larger;
  EXPECT_EQ(Board().GetSlot(10, 10), nullptr);
  EXPECT_EQ(Board().GetJelly(10, 10), nullptr);
  // Inside the grid the built cell is still there.
  EXPECT_EQ(Board().GetSlot(3, 3), Board().slots(3, 3).Get());
  EXPECT_NE(Board().GetSlot(3, 3), nullptr);
  // Where the new field has no cell, none is found though one was built.
  EXPECT_EQ(Board().GetSlot(4, 4), nullptr);
}

TEST_F(CellsAndWalls, CornerCellHasThreeLinks) {
  Build();
  Slot& corner = *Board().GetSlot(0, 0);
  EXPECT_TRUE(corner.initialized);
  EXPECT_EQ(corner[Side::Top], Board().GetSlot(0, 1));
  EXPECT_EQ(corner[Side::Right], Board().GetSlot(1, 0));
  EXPECT_EQ(corner[Side::TopRight], Board().GetSlot(1, 1));
  for (Side s : {Side::Bottom, Side::Left, Side::TopLeft, Side::BottomRight, Side::BottomLeft})
    EXPECT_EQ(corner[s], nullptr) << SideName(s);
  // Null is no direction, so asking for it must give none and not some neighbour.
  EXPECT_EQ(corner[Side::Null], nullptr);
}

TEST_F(CellsAndWalls, HorizontalWallCutsOnlyTheStraightLink) {
  // Row 9 - 2 - 3 = 4 is the wall on top of board cell (2, 3). The lower of the two cells owns the
  // wall object, which is why it is looked up there and named 2x3.
  profile->SetWallH(2, 9 - 2 - 3, true); // between board cells (2, 3) and (2, 4)
  Build();
  Slot& lower = *Board().GetSlot(2, 3);
  Slot& upper = *Board().GetSlot(2, 4);
  EXPECT_EQ(lower[Side::Top], nullptr);
  EXPECT_EQ(upper[Side::Bottom], nullptr);
  EXPECT_TRUE(lower.HasWall(Side::Top));
  EXPECT_TRUE(upper.HasWall(Side::Bottom));
  // The diagonals past the wall stay open: one wall does not close a corner, two walls of the same
  // cell do.
  EXPECT_EQ(lower[Side::TopLeft], Board().GetSlot(1, 4));
  EXPECT_EQ(lower[Side::TopRight], Board().GetSlot(3, 4));
  EXPECT_EQ(upper[Side::BottomLeft], Board().GetSlot(1, 3));
  EXPECT_EQ(upper[Side::BottomRight], Board().GetSlot(3, 3));
  EXPECT_TRUE(Board().field->wallsH(2, 3));

  engine::SceneObject* wall = lower.Object().FindChild("WallH_2x3");
  ASSERT_NE(wall, nullptr);
  // The wall stands halfway between the two cells: x = (2 - 4) * 0.7 = -1.4, and y is the middle
  // of -0.7 and 0.
  ExpectAt(wall->Position(), -1.4f, -0.35f);
  EXPECT_NEAR(wall->Rotation(), -90.0f, 1e-3f);
  EXPECT_TRUE(wall->GetComponent<Wall>()->h);
}

TEST_F(CellsAndWalls, WallPositionsOnANineByNineBoard) {
  profile->SetWallV(0, 8, true); // right of board cell (0, 0)
  // Both walls belong to the bottom cell though their rows differ: 9 - 1 - 8 = 0 for the vertical
  // one, 9 - 2 - 7 = 0 for this one.
  profile->SetWallH(0, 7, true); // above board cell (0, 0)
  Build();
  engine::SceneObject& cell = Board().GetSlot(0, 0)->Object();
  ASSERT_NE(cell.FindChild("WallV_0x0"), nullptr);
  ASSERT_NE(cell.FindChild("WallH_0x0"), nullptr);
  // Each wall is half a cell, 0.35, from the centre of its cell at (-2.8, -2.8): the vertical one
  // to the right, the horizontal one upwards.
  ExpectAt(cell.FindChild("WallV_0x0")->Position(), -2.45f, -2.8f);
  EXPECT_NEAR(cell.FindChild("WallV_0x0")->Rotation(), 0.0f, 1e-3f);
  ExpectAt(cell.FindChild("WallH_0x0")->Position(), -2.8f, -2.45f);
  // Two walls of one cell close its corner: the diagonal goes too.
  EXPECT_EQ((*Board().GetSlot(0, 0))[Side::TopRight], nullptr);
}

TEST_F(CellsAndWalls, TwoWallsOfOneCellCutTheDiagonalBothWays) {
  profile->SetWallH(2, 9 - 2 - 3, true); // Top of (2, 3)
  // A cell's left side is written as the right side of its neighbour, so the two walls that close
  // this corner are owned by different cells. The corner has to be judged by the walls around a
  // cell, not by the ones it owns.
  profile->SetWallV(1, 9 - 1 - 3, true); // Left of (2, 3): right of (1, 3)
  Build();
  Slot& cell = *Board().GetSlot(2, 3);
  EXPECT_EQ(cell[Side::Top], nullptr);
  EXPECT_EQ(cell[Side::Left], nullptr);
  EXPECT_EQ(cell[Side::TopLeft], nullptr);
  // The corner must be closed from the far end too, or the link would still work in one direction.
  EXPECT_EQ((*Board().GetSlot(1, 4))[Side::BottomRight], nullptr);
  // The other corners of the cell stay open.
  EXPECT_EQ(cell[Side::TopRight], Board().GetSlot(3, 4));
  EXPECT_EQ(cell[Side::BottomLeft], Board().GetSlot(1, 2));
  // A wall on one side of each neighbour does not close the corner between them.
  EXPECT_EQ((*Board().GetSlot(1, 3))[Side::TopRight], Board().GetSlot(2, 4));
}

TEST_F(CellsAndWalls, WallFacingAMissingCellRemovesItselfAndCutsNothing) {
  profile->SetSlot(4, 9 - 1 - 3, false); // board cell (4, 3) missing
  profile->SetWallV(3, 9 - 1 - 3, true); // wall between (3, 3) and (4, 3)
  Build();
  Slot& cell = *Board().GetSlot(3, 3);
  engine::SceneObject* wall = cell.Object().FindChild("WallV_3x3");
  // The wall object is made and asks for its own destruction during the build, so it is still
  // found as a child until the step below.
  ASSERT_NE(wall, nullptr);
  EXPECT_TRUE(wall->IsDestroyRequested());
  EXPECT_FALSE(cell.HasWall(Side::Right));
  // A wall that stands counts towards closing a corner; this one does not, and both diagonals on
  // its side stay open.
  EXPECT_EQ(cell[Side::TopRight], Board().GetSlot(4, 4));
  EXPECT_EQ(cell[Side::BottomRight], Board().GetSlot(4, 2));
  runtime.Step();
  EXPECT_EQ(cell.Object().FindChild("WallV_3x3"), nullptr);
}

TEST_F(CellsAndWalls, WallOnAMissingOwnCellIsNotMade) {
  profile->SetSlot(3, 9 - 1 - 3, false);
  profile->SetWallV(3, 9 - 1 - 3, true);
  Build();
  // Here the hole is the cell that would own the wall, so no object is made at all, in contrast to
  // the test above, where one is made and then removed.
  EXPECT_EQ(runtime.scene.Find("WallV_3x3"), nullptr);
  EXPECT_EQ((*Board().GetSlot(4, 3))[Side::Left], nullptr); // no cell there anyway
  EXPECT_EQ((*Board().GetSlot(4, 3))[Side::TopLeft], Board().GetSlot(3, 4));
}

TEST_F(CellsAndWalls, MovingAChipEmptiesTheCellItLeaves) {
  profile->SetChip(0, 8, -1); // board (0, 0) starts empty
  Build();
  Slot& a = *Board().GetSlot(0, 1);
  Slot& b = *Board().GetSlot(0, 0);
  Chip* chip = a.GetChip();
  ASSERT_NE(chip, nullptr);
  ASSERT_EQ(b.GetChip(), nullptr);
  const int colour = Board().field->chips(0, 1);
  EXPECT_EQ(colour, chip->id);

  // The chip is not taken from its old holder first. SetChip has to clear that holder itself, or
  // the chip would sit in two cells at once.
  b.slotForChip->SetChip(chip);
  const BoardSnapshot after = TakeBoardSnapshot(Board());
  EXPECT_EQ(after.cells(0, 1).chip.object, nullptr);
  EXPECT_EQ(after.cells(0, 0).chip.object, chip);
  // The field stays the description the board was built from.
  EXPECT_EQ(Board().field->chips(0, 0), -1);
  EXPECT_EQ(Board().field->chips(0, 1), colour);
  EXPECT_EQ(a.GetChip(), nullptr);
  EXPECT_EQ(b.GetChip(), chip);
  // The records of who holds the chip must move together: from holder to chip, from chip to
  // holder, and the object's parent in the scene.
  EXPECT_EQ(chip->parentSlot.Get(), b.slotForChip.Get());
  EXPECT_EQ(chip->Object().Parent(), &b.Object());

  // Giving a holder the chip it already holds changes nothing.
  b.slotForChip->SetChip(chip);
  EXPECT_EQ(b.GetChip(), chip);
  EXPECT_EQ(chip->parentSlot.Get(), b.slotForChip.Get());
  EXPECT_EQ(TakeBoardSnapshot(Board()).cells(0, 0).chip.object, chip);
}

TEST_F(CellsAndWalls, SetChipOnACellWithoutHolderLogsAndLeavesTheChip) {
  Build();
  Slot& cell = *Board().GetSlot(2, 2);
  Chip* chip = Board().GetSlot(2, 3)->GetChip();
  // The holder component is destroyed, not the cell, so the reference to the cell stays valid. The
  // step carries the destruction out, after which the handle reads as false.
  runtime.scene.Destroy(cell.slotForChip.Get());
  runtime.Step();
  ASSERT_FALSE(cell.slotForChip);
  engine::LogCapture log(runtime.log);
  cell.SetChip(chip);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "I cant have a chip!!! P.S. My name is Slot_2x2"));
  // The call must refuse before it detaches anything: the chip keeps its old holder, and that
  // holder keeps the chip.
  EXPECT_EQ(Board().GetSlot(2, 3)->GetChip(), chip);
  EXPECT_EQ(chip->parentSlot.Get(), Board().GetSlot(2, 3)->slotForChip.Get());
}

} // namespace
} // namespace chipfall::testing
