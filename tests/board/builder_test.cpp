/*
 * Builds boards from level profiles and checks what the builder leaves behind: the chips and
 * power-ups in the cells, the names and colours of their objects, and the Field that describes the
 * level. The Field keeps what the build wrote while the live cells go on to change, so several
 * tests compare the two. Teardown is spread over a frame: RemoveField takes the board out of name
 * lookups at once, and its objects are gone after the next runtime.Step.
 */
#include "board_fixture.hpp"

#include "game/board/block.hpp"
#include "game/board/board_snapshot.hpp"
#include "game/board/chip.hpp"
#include "game/board/content_assistant.hpp"
#include "game/board/jelly.hpp"
#include "game/board/slot.hpp"
#include "game/board/slot_for_chip.hpp"
#include "game/session/session_assistant.hpp"

#include <set>
#include <stdexcept>
#include <string>

namespace chipfall::testing {
namespace {

using Builder = BoardTest;

TEST_F(Builder, FieldDescribesEveryChipAfterTheBuild) {
  profile->SetSlot(1, 1, false);
  profile->SetBlock(2, 2, 1);
  profile->SetChip(3, 3, -1);
  Build();
  const Field& f = *Board().field;
  int chips = 0;
  for (int x = 0; x < f.width; ++x)
    for (int y = 0; y < f.height; ++y) {
      Slot* slot = Board().GetSlot(x, y);
      Chip* chip = slot ? slot->GetChip() : nullptr;
      // No chip is coded -1 whether the cell is a hole, blocked or left empty, so one comparison
      // serves the whole grid.
      EXPECT_EQ(f.chips(x, y), chip ? chip->id : -1) << x << "," << y;
      if (chip) {
        ++chips;
        EXPECT_EQ(f.powerUps(x, y), 0);
        EXPECT_EQ(chip->Object().Name(), "Chip_" + Board().chipTypes.at(static_cast<size_t>(chip->id)));
        EXPECT_EQ(chip->chipType, ChipType::SimpleChip);
      }
    }
  // A full board has 81 cells; the hole, the blocker's cell and the cell coded -1 each lack a
  // chip.
  EXPECT_EQ(chips, 81 - 3);
  EXPECT_EQ(Board().GetSlot(1, 7), nullptr); // profile (1, 1)
  EXPECT_EQ(f.chips(2, 6), -1);              // the blocker's cell
  EXPECT_EQ(f.chips(3, 5), -1);              // the empty cell
  EXPECT_EQ(SessionAssistant::main->eventCount, 1);
  EXPECT_TRUE(SessionAssistant::main->Enabled());
}

TEST_F(Builder, ChipsFlyInFromAboveTheCentre) {
  Build();
  Chip* chip = Board().GetSlot(0, 0)->GetChip();
  ASSERT_NE(chip, nullptr);
  // The chip already belongs to its cell, yet it stands at (0, 2) and not at the cell's own (-2.8,
  // -2.8). Being held by a cell and having arrived there are separate things.
  ExpectAt(chip->Object().Position(), 0.0f, 2.0f);
  EXPECT_EQ(chip->Object().Parent(), &Board().GetSlot(0, 0)->Object());
}

TEST_F(Builder, PowerupOnAnEmptyCellTakesARandomColour) {
  profile->chipCount = 4;
  // The level asks for no chip (-1) and for power-up code 2 in the same cell, and the power-up
  // wins. Profile (4, 4) is also board (4, 4), as 8 - 4 = 4.
  profile->SetChip(4, 4, -1);
  profile->SetPowerup(4, 4, 2);
  Build();
  Chip* bomb = Board().GetSlot(4, 4)->GetChip();
  ASSERT_NE(bomb, nullptr);
  // With a chipCount of 4 the random colour must be one of the ids 0 to 3.
  EXPECT_GE(bomb->id, 0);
  EXPECT_LT(bomb->id, 4);
  EXPECT_EQ(bomb->Object().Name(), "Bomb_" + Board().chipTypes.at(static_cast<size_t>(bomb->id)));
  EXPECT_EQ(bomb->chipType, ChipType::SimpleBomb);
  EXPECT_EQ(Board().field->powerUps(4, 4), 2);
  // The colour is the bomb's own: the description keeps the level's empty cell.
  EXPECT_EQ(Board().field->chips(4, 4), -1);
  // A power-up starts at its cell.
  ExpectAt(bomb->Object().Position(), 0.0f, 0.0f);
}

TEST_F(Builder, PowerupCodesOfTheLevelBuildTheirKinds) {
  // The level file's codes; 0 and any code not listed leave the plain chip.
  const std::pair<int, ChipType> cases[] = {{0, ChipType::SimpleChip}, {1, ChipType::CrossBomb},
                                            {2, ChipType::SimpleBomb}, {3, ChipType::ColorBomb},
                                            {4, ChipType::SimpleChip}, {-1, ChipType::SimpleChip}};
  // The loop below writes six cells of one row, so the profile must be at least that wide.
  ASSERT_GE(profile->width, 6);
  for (int x = 0; x < 6; ++x)
    profile->SetPowerup(x, 0, cases[x].first);
  Build();
  for (int x = 0; x < 6; ++x) {
    SCOPED_TRACE(cases[x].first);
    // Profile row 0 is the top of the board, so its chips are found at y = height - 1.
    const Chip* chip = Board().GetSlot(x, profile->height - 1)->GetChip();
    ASSERT_NE(chip, nullptr);
    EXPECT_EQ(chip->chipType, cases[x].second);
    EXPECT_EQ(chip->powerId, PowerId(cases[x].second));
  }
}

TEST_F(Builder, PowerupReplacesTheChipInItsColour) {
  Build();
  Slot& cell = *Board().GetSlot(2, 2);
  Chip* old = cell.GetChip();
  runtime.scene.Destroy(&old->Object());
  // A chip of known colour, id 1, takes the place of the built one, so the id and name to expect
  // of the power-up are fixed.
  Chip* green = Board().GetNewSimpleChip(2, 2, cell.Object().Position(), 1);
  ASSERT_EQ(cell.GetChip(), green);

  Chip* cross = Board().AddPowerup(2, 2, Powerup::CrossBomb);
  ASSERT_NE(cross, nullptr);
  EXPECT_EQ(cross->Object().Name(), "CrossBomb_Green");
  EXPECT_EQ(cross->id, 1);
  EXPECT_EQ(cross->chipType, ChipType::CrossBomb);
  EXPECT_EQ(cell.GetChip(), cross);
  EXPECT_TRUE(green->Object().IsDestroyRequested());
  // The replaced chip has let go of the cell before its object is destroyed. If it still held on,
  // its end in the step below could empty the cell that the power-up now occupies.
  EXPECT_FALSE(green->parentSlot);
  // The cell holds the power-up; the description keeps what the level said.
  EXPECT_FALSE(TakeBoardSnapshot(Board()).cells(2, 2).chip.plain);
  EXPECT_EQ(Board().field->powerUps(2, 2), 0);
  runtime.Step();
  EXPECT_EQ(cell.GetChip(), cross);
}

TEST_F(Builder, ChipCreationNamesEveryKindAndColour) {
  Build();
  const engine::Vec3 at = Board().GetSlot(0, 0)->Object().Position();
  EXPECT_EQ(Board().GetNewColorBomb(0, 0, at, 5)->Object().Name(), "ColorBombOrange");
  EXPECT_EQ(Board().GetNewBomb(0, 0, at, 0)->Object().Name(), "Bomb_Red");
  EXPECT_EQ(Board().GetNewCrossBomb(0, 0, at, 2)->Object().Name(), "CrossBomb_Blue");
  EXPECT_EQ(Board().GetNewSimpleChip(0, 0, at, 4)->Object().Name(), "Chip_Purple");
  // The colour ids run from 0 to 5, so 6 and -1 are the nearest wrong ones on either side.
  EXPECT_THROW(Board().GetNewSimpleChip(0, 0, at, 6), std::out_of_range);
  EXPECT_THROW(Board().GetNewBomb(0, 0, at, -1), std::out_of_range);
}

TEST_F(Builder, ChipTemplatesCarryColourPowerIdAndKind) {
  // The power ids are the level file's power-up codes (1 CrossBomb, 2 SimpleBomb,
  // 3 ColorBomb), so the field's powerUps grid reads the same from a level or a chip.
  struct KindCase {
    const char* prefix;
    ChipType chipType;
    int powerId;
  };
  std::set<int> weights;
  for (const KindCase k :
       {KindCase{"SimpleChip", ChipType::SimpleChip, 0}, KindCase{"SimpleBomb", ChipType::SimpleBomb, 2},
        KindCase{"CrossBomb", ChipType::CrossBomb, 1}, KindCase{"ColorBomb", ChipType::ColorBomb, 3}})
    for (int id = 0; id < 6; ++id) {
      // Catalogue names are not the names used on the board: the template is SimpleChipRed, while
      // a plain red chip in a cell is called Chip_Red.
      const std::string name = k.prefix + Board().chipTypes.at(static_cast<size_t>(id));
      SCOPED_TRACE(name);
      Chip* chip = ContentAssistant::main->GetItem<Chip>(name);
      ASSERT_NE(chip, nullptr);
      EXPECT_EQ(chip->id, id);
      EXPECT_EQ(chip->powerId, k.powerId);
      EXPECT_EQ(chip->chipType, k.chipType);
      weights.insert(chip->GetPotencial());
      if (k.powerId == 0)
        EXPECT_EQ(chip->GetPotencial(), 1);
      else
        EXPECT_GT(chip->GetPotencial(), 1);
    }
  // The 24 templates must give exactly four weights. A fifth would mean that colours of one kind
  // weigh differently; fewer than four, that two kinds weigh the same.
  EXPECT_EQ(weights.size(), 4u);
}

TEST_F(Builder, RemoveFieldWithoutABoardDoesNothing) {
  // Before the first build there is no field, so the size reads as 0 and lookups answer none;
  // removal has to cope with that state.
  EXPECT_NO_THROW(Board().RemoveField());
  EXPECT_FALSE(Board().slotFolder);
  EXPECT_EQ(FieldAssistant::width(), 0);
  EXPECT_EQ(Board().GetSlot(0, 0), nullptr);
}

TEST_F(Builder, RemoveFieldTakesTheBoardButKeepsItsDescription) {
  profile->SetJelly(0, 8, 1);
  Build();
  Board().RemoveField();
  // Gone from the name lookups at once, so a new board built in this frame is found.
  EXPECT_EQ(runtime.scene.Find("Slot_0x0"), nullptr);
  // The step ends the frame and destroys the objects. The folder handle and the grid's cells then
  // read as empty, while the field, and with it the width, is kept.
  runtime.Step();
  EXPECT_FALSE(Board().slotFolder);
  EXPECT_EQ(Board().GetSlot(0, 0), nullptr);
  // The grid keeps its size; its cells read as none once destroyed.
  EXPECT_EQ(Board().slots.Width(), 9);
  EXPECT_EQ(Board().slots.Height(), 9);
  EXPECT_FALSE(Board().slots(8, 8));
  EXPECT_EQ(FieldAssistant::width(), 9);
  EXPECT_EQ(runtime.scene.Find("Jelly_0x0"), nullptr);
}

TEST_F(Builder, RebuildInOneFrameFindsOnlyTheNewBoard) {
  profile->SetJelly(0, 8, 2);
  Build();
  // No runtime.Step may come between here and the last check: the second build leaves this jelly
  // due for destruction, and the pointer to it is read again at the end.
  Jelly* first = Board().GetJelly(0, 0);
  Build();
  Jelly* second = Board().GetJelly(0, 0);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  EXPECT_EQ(runtime.scene.Find("Slot_0x0"), &Board().GetSlot(0, 0)->Object());
  Board().JellyCrush(0, 0);
  EXPECT_EQ(second->level, 1);
  EXPECT_EQ(first->level, 2);
}

TEST_F(Builder, MissingTemplateEndsTheBuildWithTheCatalogueError) {
  // With the wall template out of the catalogue and one wall in the level, the build fails at its
  // walls, after the cells were made. The error reaches the caller, and nothing is rolled back.
  ContentAssistant::main->content.erase("Wall");
  profile->SetWallV(0, 0, true);
  EXPECT_THROW(Build(), ContentKeyError);
  // The cells made before the failing step stay.
  EXPECT_NE(Board().GetSlot(0, 0), nullptr);
}

} // namespace
} // namespace chipfall::testing
