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

  // Whether the every-frame reaction runs. A reaction that finds nothing to do puts the
  // cell to sleep; any change that could give it something to do wakes it (see
  // ChipArrived, ChipLeft, Shading). A sleeping cell's reaction would do nothing, so
  // skipping it keeps the rules; the message still runs it.
  bool Awake() const { return awake_; }
  void Wake() { awake_ = true; }
  // Puts back a flag read from Awake(), after a trial that leaves the board as it found
  // it (an onlooker's move search, whose virtual swaps wake cells): a cell woken for
  // nothing draws from the random source in its next reaction, and so changes the play.
  void RestoreAwake(bool awake) { awake_ = awake; }
  // Wakes the cells whose reaction reads whether `cell` holds a chip, after a chip came
  // to it or left it. An arrival can only start the chip itself or give the chip above
  // something to rest on; a departure can also open a diagonal target, the cell below
  // (in a shadowed stack), or the targets below it whose run above held this chip.
  static void ChipArrived(const Slot& cell);
  static void ChipLeft(const Slot& cell);
  // Wakes every cell of the board: a cell's gravity flag changed.
  static void WakeAll(engine::Scene& scene);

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

  bool awake_ = true;
};

} // namespace chipfall
