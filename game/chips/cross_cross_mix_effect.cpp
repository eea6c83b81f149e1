/*
 * Runs the blast as one routine: the shared opening, then eight arms stepping outwards from a
 * centre that Crush reads from sx and sy, so both are set before the first hit.
 */
#include "game/chips/cross_cross_mix_effect.hpp"

#include "game/board/field_assistant.hpp"

namespace chipfall {

void CrossCrossMixEffect::OnStart() { StartRoutine(MixEffect()); }

engine::Routine CrossCrossMixEffect::MixEffect() {
  co_await Opening(false);

  StartShow("CrossBombCrush");
  sx = CellX();
  sy = CellY();
  co_await engine::Seconds{0.3f};

  if (FieldAssistant* board = FieldAssistant::main.Get())
    board->JellyCrush(sx, sy);
  for (int i = 1; i <= kSteps; ++i) {
    Crush(sx + i, sy + i);
    Crush(sx + i, sy);
    Crush(sx + i, sy - i);
    Crush(sx, sy + i);
    Crush(sx, sy - i);
    Crush(sx - i, sy + i);
    Crush(sx - i, sy);
    Crush(sx - i, sy - i);
    co_await engine::Seconds{kStepSeconds};
  }
  co_await engine::Seconds{0.2f};

  ReleaseMatching();
  while (AnimationPlaying())
    co_await engine::NextFrame{};
  FinishAt(sx, sy);
}

void CrossCrossMixEffect::Crush(int x, int y) {
  // An equal x - y or x + y means a shared diagonal: from centre (4, 4), (6, 2) passes because
  // both sums are 8, while (6, 3) fails all four tests.
  if (x != sx && y != sy && x - y != sx - sy && x + y != sx + sy)
    return;
  HitCell(x, y);
}

} // namespace chipfall
