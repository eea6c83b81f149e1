/*
 * Plays the combined blast as a single routine: after the shared opening it notes the centre and
 * waits, then each step hits cells through Crush and pushes at the arm tips through Wave. Matching
 * is released before the wait for the animation to end, and FinishAt comes last.
 */
#include "game/chips/simple_cross_mix_effect.hpp"

#include "game/board/field_assistant.hpp"
#include "game/board/slot.hpp"
#include "game/board/chip_animator.hpp"

namespace chipfall {

void SimpleCrossMixEffect::OnStart() { StartRoutine(MixEffect()); }

engine::Routine SimpleCrossMixEffect::MixEffect() {
  co_await Opening(false);

  StartShow("CrossBombCrush");
  const int sx = CellX();
  const int sy = CellY();
  co_await engine::Seconds{0.3f};

  if (FieldAssistant* board = FieldAssistant::main.Get())
    board->JellyCrush(sx, sy);
  // The arms overlap at the first step: with i = 1 the corner (sx + 1, sy + 1) is requested by a
  // row and by a column, so twelve requests cover eight cells.
  for (int i = 1; i <= kSteps; ++i) {
    // Both rows' tips, then both columns' tips, each across its three lines.
    Crush(sx + i, sy + 1);
    Crush(sx + i, sy);
    Crush(sx + i, sy - 1);
    Crush(sx - i, sy + 1);
    Crush(sx - i, sy);
    Crush(sx - i, sy - 1);
    Crush(sx - 1, sy + i);
    Crush(sx, sy + i);
    Crush(sx + 1, sy + i);
    Crush(sx - 1, sy - i);
    Crush(sx, sy - i);
    Crush(sx + 1, sy - i);
    Wave(sx + i, sy);
    Wave(sx - i, sy);
    Wave(sx, sy + i);
    Wave(sx, sy - i);
    co_await engine::Seconds{kStepSeconds};
  }
  co_await engine::Seconds{0.1f};

  ReleaseMatching();
  while (AnimationPlaying())
    co_await engine::NextFrame{};
  FinishAt(sx, sy);
}

void SimpleCrossMixEffect::Crush(int x, int y) { HitCell(x, y); }

void SimpleCrossMixEffect::Wave(int x, int y) {
  const FieldAssistant* board = FieldAssistant::main.Get();
  const Slot* cell = board ? board->GetSlot(x, y) : nullptr;
  if (!cell)
    return;
  if (ChipAnimator* animator = ChipAnimator::main.Get())
    animator->Explode(cell->Object().Position(), 3.0f, 10.0f);
}

} // namespace chipfall
