/*
 * Runs one cut from the opened page to its closing: input is locked, the board comes to rest, a
 * tap picks the chip, its cell is hit, the use is reported and the chip is thrown. Cut waits for
 * Flight to end before it closes the page.
 */
#include "game/boosters/booster_cut.hpp"

#include "engine/render/renderer.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/runtime.hpp"
#include "game/board/chip.hpp"
#include "game/board/field_assistant.hpp"
#include "game/board/slot.hpp"
#include "game/board/slot_for_chip.hpp"
#include "game/boosters/control_lock.hpp"
#include "game/session/session_assistant.hpp"

#include <algorithm>

namespace chipfall {

void BoosterCut::OnEnable() { StartRoutine(Cut()); }

engine::Routine BoosterCut::Cut() {
  // TurnController(false) for as long as this routine runs.
  const ControlLock input = ControlLock::Take();
  co_await BoardAtRest();
  engine::Ref<Chip> targetChip;
  co_await PickTarget(false, targetChip);
  Chip* chip = targetChip.Get();
  if (!chip)
    co_return;

  const Slot* cell = chip->parentSlot->slot.Get();
  if (FieldAssistant* board = FieldAssistant::main.Get()) {
    board->BlockCrush(cell->x, cell->y, true);
    board->JellyCrush(cell->x, cell->y);
  }
  if (SessionAssistant* session = SessionAssistant::main.Get()) {
    session->Report(PlayEventKind::BoosterUsed);
    chip->ReportTaken();
    session->MatchingCounter();
  }
  // Taken before the throw and moved into Flight, so Animate stays counted without a gap until
  // Flight releases it or its frame is destroyed.
  ActivityHold animating = ActivityCounters::Current().Hold(Activity::Animate);

  engine::Random& random = World().random;
  const float sideways = random.Range(-3.0f, 3.0f);
  const float upwards = random.Range(1.0f, 5.0f);
  // Above the board while it flies.
  for (engine::SpriteRenderer* sprite : chip->Object().GetComponentsInChildren<engine::SpriteRenderer>(true))
    sprite->sortingLayer = engine::kLayerForeground;
  const engine::RoutineRef flight =
      chip->StartRoutine(Flight(targetChip, {sideways, upwards, 0.0f}, std::move(animating)));
  co_await flight;
  CloseBooster();
}

engine::Routine BoosterCut::Flight(engine::Ref<Chip> chip, engine::Vec3 impuls, ActivityHold animating) {
  float t = kFlightSeconds;
  float velocity = 0.0f;
  while (t > 0.0f) {
    // Looked up again after each frame's wait, because the chip may have gone meanwhile.
    Chip* c = chip.Get();
    if (!c)
      co_return;
    const float dt = c->World().time.deltaTime;
    t -= dt;
    // Fall speed grows by 20 per second, so the one-second flight ends near 20; only a very long
    // frame reaches the cap of 40.
    velocity = std::min(velocity + dt * kAcceleration, kVelocityCap);
    engine::Vec3 position = c->Object().Position() + impuls * dt;
    position.y -= dt * velocity;
    c->Object().SetPosition(position);
    co_await engine::NextFrame{};
  }
  animating.Release();
  if (Chip* c = chip.Get())
    c->HideChip();
}

} // namespace chipfall
