/*
 * Carries a chip kind through birth, destruction and the striking of other chips. The destroy
 * message starts the kind's own routine, which raises matching, plays its clip, gives up the cell,
 * lowers matching and lets AtTheEnd remove the object. CrushChipAt sends further chips down the
 * same path, so blasts chain. Power-ups compare their birth event with the session's current one
 * before any of this.
 */
#include "game/chips/chip_kind.hpp"

#include "engine/render/animation.hpp"
#include "engine/runtime.hpp"
#include "game/audio/audio_assistant.hpp"
#include "game/board/chip.hpp"
#include "game/board/chip_animator.hpp"
#include "game/board/field_assistant.hpp"
#include "game/board/session_state.hpp"
#include "game/board/slot.hpp"
#include "game/board/slot_for_chip.hpp"
#include "game/level/messages.hpp"

namespace chipfall {

const engine::OperationTable* ChipKind::Operations() const {
  static const engine::OperationTable table =
      engine::Operations<ChipKind>().On(messages::kDestroyChipFunction, &ChipKind::StartDestroyChipFunction);
  return &table;
}

// The virtual call makes the kind's routine and StartRoutine drives it up to its first wait, which
// is why CrushChipAt can read the outcome straight away.
void ChipKind::StartDestroyChipFunction() { StartRoutine(DestroyChipFunction()); }

void ChipKind::matching(bool value) {
  if (mMatching == value)
    return;
  mMatching = value;
  if (value)
    matchingHold_ = ActivityCounters::Current().Hold(Activity::Matching);
  else
    matchingHold_.Release();
}

void ChipKind::Adopt(ChipType type) {
  chip = Object().GetComponent<Chip>();
  if (Chip* c = chip.Get())
    c->chipType = type;
}

int32_t ChipKind::Born(ChipType type, const char* sound) {
  Adopt(type);
  const int32_t event = CurrentEvent();
  AudioAssistant::Shot(sound);
  return event;
}

void ChipKind::OnDestroyed() { matching(false); }

engine::Routine ChipKind::AtTheEnd(const char* clip) {
  for (;;) {
    // Fetched again after each wait, since the component may have gone between frames; without one
    // the object is destroyed at once.
    const engine::Animation* a = Object().GetComponent<engine::Animation>();
    if (!a || !a->IsPlaying(clip) || a->Time(clip) >= a->Length(clip))
      break;
    co_await engine::NextFrame{};
  }
  World().scene.Destroy(&Object());
}

void ChipKind::StartLeaving(const char* clip, const char* sound) {
  matching(true);
  PlayClip(clip);
  AudioAssistant::Shot(sound);
}

engine::Routine ChipKind::LeaveLikePlainChip(const char* clip, const char* sound) {
  StartLeaving(clip, sound);
  co_await engine::Seconds{0.1f};
  // Lowered before the clip is over, so the rest of the animation does not count as matching. With
  // a 0.5 s clip the cell is given up at 0.1 s and the object stays about 0.4 s more.
  matching(false);
  // The cell is now free for gravity.
  if (Chip* c = chip.Get())
    c->ParentRemove();
  co_await AtTheEnd(clip);
}

// A power-up born in event 7 and struck while the count is still 7 refuses; struck at 8, it goes
// off.
bool ChipKind::RefusedAtBirth(int32_t birth) {
  if (birth != CurrentEvent())
    return false;
  // Taking the mark off lets a later hit reach the chip, as strikers skip those already marked.
  if (Chip* c = chip.Get())
    c->destroing = false;
  return true;
}

int32_t ChipKind::CurrentEvent() {
  const SessionState* session = SessionState::main.Get();
  return session ? session->eventCount : 0;
}

void ChipKind::PlayClip(const char* clip) {
  if (engine::Animation* a = Object().GetComponent<engine::Animation>())
    a->Play(clip);
}

// Kinds call this before ParentRemove, while the chip still leads to its cell.
bool ChipKind::HeldCell(int& x, int& y) const {
  x = -1;
  y = -1;
  const Chip* c = chip.Get();
  const SlotForChip* holder = c ? c->parentSlot.Get() : nullptr;
  const Slot* slot = holder ? holder->slot.Get() : nullptr;
  if (!slot)
    return false;
  x = slot->x;
  y = slot->y;
  return true;
}

Chip* ChipKind::ChipAt(int x, int y) {
  const FieldAssistant* field = FieldAssistant::main.Get();
  const Slot* slot = field ? field->GetSlot(x, y) : nullptr;
  return slot ? slot->GetChip() : nullptr;
}

bool ChipKind::CrushChipAt(int x, int y, float v) {
  Chip* c = ChipAt(x, y);
  if (!c || c->destroing)
    return false;
  // Scored only once it has accepted: DestroyChip starts its routine up to the first wait,
  // and the chip object lives on at least to the end of the frame.
  c->DestroyChip();
  if (!c->destroing)
    return false;
  c->SetScore(v);
  return true;
}

// Works from the object's position, not its cell, so CrossBomb can still push chips after leaving
// the cell.
void ChipKind::Explode(float radius, float force) {
  if (ChipAnimator* animation = ChipAnimator::main.Get())
    animation->Explode(Object().Position(), radius, force);
}

} // namespace chipfall
