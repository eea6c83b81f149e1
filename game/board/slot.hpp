#pragma once

#include "game/board/module.hpp"

#include "engine/scene/scene.hpp"
#include "game/level/side.hpp"

#include <array>
#include <cstdint>

namespace chipfall {

class Block;
class Chip;
class Jelly;
class SlotForChip;
class SlotGravity; // game/board/slot_gravity.hpp

// One board cell: its coordinates, the links to its eight neighbours, its walls, and its
// blocker and jelly layer. The chip holder, gravity and generator are the other three
// components of the same object.
class Slot : public engine::ComponentOf<Slot> {
public:
  // Chips may fall or slide into the cell. False while a blocker stands in it.
  bool gravity = true;
  // A Drop level's items leave the board here (a cell of the bottom row).
  bool exit = false;
  engine::Ref<Jelly> jelly;
  engine::Ref<Block> block;
  // The neighbour links have been built.
  bool initialized = false;
  int32_t x = 0;
  int32_t y = 0;
  // Neighbour links indexed by Side value (0..8; the Null entry stays none). None where
  // there is no cell or a wall has cut the link; a destroyed neighbour reads as none.
  std::array<engine::Ref<Slot>, 9> nearSlot{};
  engine::Ref<SlotForChip> slotForChip;
  engine::Ref<SlotGravity> slotGravity;
  // Walls on the straight sides, indexed by Side value (Top, Bottom, Right, Left).
  std::array<bool, 5> wallMask{};

  // The neighbour in that direction, or none.
  Slot* operator[](Side side) const;
  Slot* Near(Side side) const { return (*this)[side]; }
  bool HasWall(Side side) const;

  // Builds the neighbour links once; call after every cell of the board exists.
  void Initialize();
  // Places c in this cell (SlotForChip::SetChip); logs an error for a cell without holder.
  void SetChip(Chip* c);
  // The chip holder's chip, or none.
  Chip* GetChip() const;
  Block* GetBlock() const;
  Jelly* GetJelly() const;
  void SetBlock(Block* b);
  void SetJelly(Jelly* j);
  // Records a wall on one straight side and cuts the links it closes (idempotent).
  void SetWall(Side side);
  // Starts the destruction of the cell's chip (game/board/slot_crush.cpp).
  void CrushChip();

  // The shadow queries of gravity; defined with SlotGravity in game/chips/slot_shadow.cpp.
  // True when the cell's gravity part has its shadow flag set.
  bool GetShadow() const;
  // True when a chip sits in the unbroken run of gravity cells straight above this cell.
  bool GetChipShadow() const;

protected:
  void OnCreate() override;
};

} // namespace chipfall
