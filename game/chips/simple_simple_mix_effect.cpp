/*
 * Blasts a disc in one frame: the routine waits for the opening, stores the centre, offers every
 * board cell to Crush, which keeps those in range, then pushes, waits and finishes.
 */
#include "game/chips/simple_simple_mix_effect.hpp"

#include "game/board/field_assistant.hpp"
#include "game/board/chip_animator.hpp"

#include <cmath>

namespace chipfall {

void SimpleSimpleMixEffect::OnStart() { StartRoutine(MixEffect()); }

engine::Routine SimpleSimpleMixEffect::MixEffect() {
  co_await Opening(false);

  StartShow("BombCrush");
  sx = CellX();
  sy = CellY();
  // The own cell is hit as well; the lock turns that request away.
  const int w = FieldAssistant::width();
  const int h = FieldAssistant::height();
  for (int x = 0; x < w; ++x)
    for (int y = 0; y < h; ++y)
      Crush(x, y);
  if (ChipAnimator* animator = ChipAnimator::main.Get())
    animator->Explode(Object().Position(), 5.0f, 30.0f);
  co_await engine::Seconds{0.6f};

  ReleaseMatching();
  while (AnimationPlaying())
    co_await engine::NextFrame{};
  FinishAt(sx, sy);
}

void SimpleSimpleMixEffect::Crush(int x, int y) {
  const float dx = static_cast<float>(x - sx);
  const float dy = static_cast<float>(y - sy);
  // The rim counts as inside: offset (3, 0) is exactly 3 and is hit, while (3, 1), at about 3.16,
  // is not.
  if (std::sqrt(dx * dx + dy * dy) > kRadius)
    return;
  HitCell(x, y);
}

} // namespace chipfall
