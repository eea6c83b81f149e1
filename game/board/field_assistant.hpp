#pragma once

#include "game/board/module.hpp"

#include "engine/core/math.hpp"
#include "engine/runtime_local.hpp"
#include "engine/scene/scene.hpp"
#include "game/board/drop_items.hpp"
#include "game/level/chip_type.hpp"
#include "game/level/field.hpp"
#include "game/level/level_kinds.hpp"
#include "game/level/side.hpp"

#include <array>
#include <memory>
#include <string>

namespace chipfall {

class Block;
class Chip;
class Jelly;
class Slot;

// The board builder and the cell registry: turns the current level into cell, wall,
// blocker, jelly and chip objects, and finds cells by coordinates.
class FieldAssistant : public engine::ComponentOf<FieldAssistant> {
public:
  static inline engine::SingletonRef<FieldAssistant> main;

  // Every cell of the current board by (x, y), the board's only cell registry; none on
  // holes. Sized with the field.
  Grid<engine::Ref<Slot>> slots;
  // The board description of the level being played, as the board was built from it
  // (not updated in play: the cells hold the board as it stands); null before the first
  // build.
  std::shared_ptr<Field> field;
  // Distance between the centres of two neighbouring cells, world units.
  float slotoffset = 0.7f;
  // The "Slots" folder holding every cell of the current board.
  engine::Ref<engine::SceneObject> slotFolder;
  // When a Drop level's generators let its items in; reset by each build.
  DropSchedule dropSchedule;
  // Colour names by colour id.
  std::array<std::string, 6> chipTypes{"Red", "Green", "Blue", "Yellow", "Purple", "Orange"};

  // The current field's size, or 0 without a field.
  static int width();
  static int height();

  // World position of cell (x, y) on the current board.
  engine::Vec3 SlotPosition(float x, float y) const;

  // Builds the board of LevelProfile::main on f (size and chipCount set): copies the
  // profile's layers into f (CopyProfile), then runs the build steps.
  void CreateField(Field f);
  // Destroys the "Slots" folder and everything under it; slots and field stay (the cells
  // read as none once destroyed).
  void RemoveField();

  // None outside the board or where the field has no cell. Walls do not matter here.
  Slot* GetSlot(int x, int y) const;
  Slot* GetNearSlot(int x, int y, Side side) const;

  // Build steps, in the order CreateField runs them, each making the objects of its
  // layers of `field`; GenerateChips deals the colours first (FirstChipGeneration) and
  // puts an item where the drop layer has one instead of a chip.
  void GenerateSlots();
  void GenerateJelly();
  void GenerateBlocks();
  void GenerateWalls();
  void GenerateExits();
  void GenerateChips();
  void GeneratePowerups();

  // Chip creation in cell (x, y) (which must exist); id must be a colour id 0..5
  // (std::out_of_range otherwise). The chip starts at position and belongs to the cell.
  Chip* GetNewSimpleChip(int x, int y, engine::Vec3 position); // random colour of field
  Chip* GetNewSimpleChip(int x, int y, engine::Vec3 position, int id);
  Chip* GetNewBomb(int x, int y, engine::Vec3 position, int id);
  Chip* GetNewCrossBomb(int x, int y, engine::Vec3 position, int id);
  Chip* GetNewColorBomb(int x, int y, engine::Vec3 position, int id);
  // A Drop level's item (ChipType::DropItem) in cell (x, y).
  Chip* GetNewDropItem(int x, int y, engine::Vec3 position);
  // Replaces the chip of cell (x, y) by a power-up of kind p in the chip's colour (a
  // random colour when the cell is empty). The new chip starts at its cell.
  Chip* AddPowerup(int x, int y, Powerup p);
  // Turns a plain chip that is not being destroyed, drawn at random, into a power-up of
  // kind p (the free-bombs booster, the last-moves burn). Nothing, and no draw, on a
  // board without one.
  Chip* AddPowerup(Powerup p);
  // A plain chip that is not being destroyed stands in some cell.
  bool HasPlainChip() const;

  // Hits the blocker of (x, y); with radius, first those of the four orthogonal
  // neighbours (by coordinates, so walls do not shield).
  void BlockCrush(int x, int y, bool radius);
  // Removes one layer of the jelly cell (x, y) holds, if any.
  void JellyCrush(int x, int y);
  // The layers held by cell (x, y); none where there is no cell.
  Block* GetBlock(int x, int y) const;
  Jelly* GetJelly(int x, int y) const;

protected:
  void OnCreate() override;

private:
  Chip* NewChip(const std::string& templateName, const std::string& objectName, int x, int y,
                engine::Vec3 position);
  // A chip of colour id: its template name is the kind's name and the colour name, its
  // object name the prefix and the colour name.
  Chip* NewColoredChip(ChipType kind, const char* namePrefix, int x, int y, engine::Vec3 position, int id);
};

} // namespace chipfall
