#pragma once

#include "game/input/module.hpp"

#include "engine/core/math.hpp"
#include "engine/runtime_local.hpp"
#include "engine/scene/scene.hpp"
#include "game/board/chip_animator.hpp"
#include "game/level/side.hpp"

namespace chipfall {

class Chip;

// The chip animator, reached through main, and the input's swapper: the player's swap;
// the instant swap of the shuffle and the radial push of explosions come with
// ChipAnimator.
class AnimationAssistant : public engine::ComponentOf<AnimationAssistant, ChipAnimator> {
public:
  static inline engine::SingletonRef<AnimationAssistant> main;

  // A swap that makes no match stays anyway (the switch booster sets it).
  bool forceSwap = false;
  // Seconds of one slide.
  float swapDuration = 0.2f;

  // A swap routine runs, between its start checks and its end; only one at a time.
  bool swaping() const { return swaping_; }

  // The player's swap of chip with the chip of its cell's neighbour on that side (the
  // board's link, which a wall cuts), which may be empty, asked of this runtime's
  // swapper (main). Without a neighbour or a swapper it does nothing.
  static void RequestSwap(Chip& chip, Side side);
  // The player's swap of a (the dragged chip) with b (its neighbour's chip, possibly
  // none). Starts the swap routine while the session plays; otherwise nothing.
  void SwapTwoItem(Chip* a, Chip* b);
  // Slides the two chips into each other's cells; the swap stays when it makes a line
  // (or forceSwap is set), two power-ups of a registered pair combine, anything else
  // slides back. A request the board cannot take now leaves no trace.
  engine::Routine SwapTwoItemRoutine(engine::Ref<Chip> a, engine::Ref<Chip> b);

protected:
  void OnCreate() override;
  // Fills the combination registry before the first frame.
  void OnStart() override;

private:
  // Raised only by the running swap routine's hold (swap.cpp).
  bool swaping_ = false;
};

} // namespace chipfall
