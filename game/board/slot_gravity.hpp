#pragma once

#include "game/board/module.hpp"

#include "engine/scene/scene.hpp"

namespace chipfall {

class Chip;
class Slot;
class SlotForChip;

// Gravity of one cell: hands the chip standing on the cell to the empty cell below, or
// slides it to an empty shadowed cell diagonally below. It only changes cell membership;
// the chip's own motion carries it there. Also holds the cell's shadow flag: whether
// chips falling straight down from the top row can reach the cell.
class SlotGravity : public engine::ComponentOf<SlotGravity> {
public:
  engine::Ref<Slot> slot;
  engine::Ref<SlotForChip> slotForChip;
  // The chip the last reaction looked at; a slide gives this chip away.
  engine::Ref<Chip> chip;
  // Only diagonal slides fill a shadowed cell.
  bool shadow = false;

  // Moves the cell's chip on if it can. Also the message "GravityReaction", sent by a
  // chip the moment it arrives on the cell.
  void GravityReaction();
  // Give the chip to the cell below-left / below-right when every condition holds.
  // True when the chip was given away.
  bool SlideLeft();
  bool SlideRight();
  // Sets shadow by the shadow rule.
  void Shading();
  // Recomputes the shadow of every cell of the board.
  static void Reshading(engine::Scene& scene);

  const engine::OperationTable* Operations() const override;

protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;

private:
  bool Slide(bool left);
};

} // namespace chipfall
