#include "engine/render/animation.hpp"
#include "engine/runtime.hpp"
#include "game/board/chip.hpp"
#include "game/board/field_assistant.hpp"
#include "game/board/score_bubble.hpp"
#include "game/board/session_state.hpp"
#include "game/board/slot.hpp"
#include "game/board/slot_for_chip.hpp"
#include "game/board/slot_gravity.hpp"
#include "game/level/messages.hpp"

#include <cmath>
#include <optional>

namespace chipfall {

namespace {

// Rounds to the nearest integer, a half to the even neighbour (so 2.5 gives 2 and 3.5
// gives 4), whatever the floating-point rounding mode is.
int32_t RoundHalfToEven(double v) {
  const double lower = std::floor(v);
  const double fraction = v - lower;
  double r = lower;
  if (fraction > 0.5)
    r = lower + 1.0;
  else if (fraction == 0.5)
    r = std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1.0;
  return static_cast<int32_t>(r);
}

} // namespace

void Chip::SetMoving(bool moving) {
  move = moving;
  if (!moving)
    moving_.Release();
  else if (!moving_.Held())
    moving_ = ActivityCounters::Current().Hold(Activity::Gravity);
}

void Chip::OnCreate() {
  // A new chip counts as moving until its motion first finds it at rest in its cell.
  SetMoving(true);
  velocity = newChipVelocity;
}

// A chip destroyed in motion leaves the counter balanced (unless its board went first).
// One still held by its cell empties the cell now.
void Chip::OnDestroyed() {
  moving_.Release();
  if (const SlotForChip* holder = parentSlot.Get(); holder && holder->chip == this)
    if (const Slot* cell = holder->slot.Get())
      SlotGravity::ChipLeft(*cell);
}

void Chip::ParentRemove() {
  SlotForChip* holder = parentSlot.Get();
  if (!holder)
    return;
  // A crushed chip is let go by its holder at once (SlotForChip::CrushChip) and leaves
  // later; by then another chip may have fallen in, and that one stays.
  if (holder->chip == this) {
    holder->chip = nullptr;
    if (const Slot* cell = holder->slot.Get())
      SlotGravity::ChipLeft(*cell);
  }
  parentSlot = nullptr;
}

void Chip::DestroyChip() {
  if (destroing)
    return;
  destroing = true;
  Object().SendMessage(messages::kDestroyChipFunction);
  // A power-up born in this very event refuses (and is no longer being destroyed).
  if (destroing)
    ReportTaken();
}

void Chip::ReportTaken() const {
  SessionState* session = SessionState::main.Get();
  if (!session)
    return;
  if (id >= 0 && id < static_cast<int32_t>(colors.size())) {
    session->Report(PlayEventKind::ChipTaken, id);
    if (*colourTaken)
      (*colourTaken)(Object());
  }
  if (const std::optional<Powerup> powerup = PowerupOf(chipType))
    session->Report(PlayEventKind::PowerupTaken, static_cast<int32_t>(*powerup));
}

void Chip::HideChip() {
  if (destroing)
    return;
  destroing = true;
  ParentRemove();
  World().scene.Destroy(&Object());
}

void Chip::SetScore(float s) {
  if (id < 0 || id > 5)
    return;
  const int32_t points = RoundHalfToEven(static_cast<double>(SessionState::scoreC) * static_cast<double>(s));
  if (SessionState* session = SessionState::main.Get())
    session->Report(PlayEventKind::PointsScored, points);
  // The points rise from the chip in its colour.
  ScoreBubble::Bubbling(points, Object(), id);
}

void Chip::Flashing(int eventCount) { StartRoutine(FlashingUntil(eventCount)); }

engine::Routine Chip::FlashingUntil(int eventCount) {
  // The routine belongs to this chip: destroying the chip ends it, so `this` stays valid
  // at every resumption.
  const auto clip = [this]() { return Object().GetComponent<engine::Animation>(); };
  if (engine::Animation* a = clip())
    a->Play("Flashing");
  for (;;) {
    const SessionState* session = SessionState::main.Get();
    if (!session || session->eventCount != eventCount)
      break;
    co_await engine::NextFrame{};
  }
  if (Object().IsDestroyRequested())
    co_return;
  // End at the start of a cycle, not in the middle of one. A clip that no longer plays
  // has no cycle to wait for.
  for (;;) {
    engine::Animation* a = clip();
    if (!a || !a->IsPlaying("Flashing") || a->CycleTime("Flashing") <= 0.1f)
      break;
    co_await engine::NextFrame{};
  }
  if (engine::Animation* a = clip())
    a->SetTime("Flashing", 0.0f);
  co_await engine::NextFrame{};
  if (engine::Animation* a = clip())
    a->Stop("Flashing");
}

void Chip::Swap(Side side) {
  if (const SwapHandler handler = *swapHandler)
    handler(*this, side);
}

} // namespace chipfall
