#include "game/chips/chip_kind.hpp"

#include "engine/render/animation.hpp"
#include "engine/runtime.hpp"
#include "game/audio/audio_assistant.hpp"
#include "game/chips/chip.hpp"
#include "game/session/session_assistant.hpp"

namespace chipfall {

const engine::OperationTable* ChipKind::Operations() const {
  static const engine::OperationTable table =
      engine::Operations<ChipKind>().On("DestroyChipFunction", &ChipKind::StartDestroyChipFunction);
  return &table;
}

void ChipKind::StartDestroyChipFunction() { StartRoutine(DestroyChipFunction()); }

void ChipKind::matching(bool value) {
  if (mMatching == value)
    return;
  mMatching = value;
  if (value)
    countedBoard_ = Chip::CurrentBoard();
  else if (Chip::BoardRemoved(countedBoard_))
    return; // the next build started the counters again from 0
  if (SessionAssistant* session = SessionAssistant::main.Get())
    session->matching += value ? 1 : -1;
}

void ChipKind::Adopt(const char* type) {
  chip = Object().GetComponent<Chip>();
  if (Chip* c = chip.Get())
    c->chipType = type;
}

void ChipKind::OnDestroyed() { matching(false); }

engine::Routine ChipKind::AtTheEnd(const char* clip) {
  for (;;) {
    const engine::Animation* a = Object().GetComponent<engine::Animation>();
    if (!a || !a->IsPlaying(clip) || a->Time(clip) >= a->Length(clip))
      break;
    co_await engine::NextFrame{};
  }
  engine::TheScene().Destroy(&Object());
}

engine::Routine ChipKind::LeaveLikePlainChip(const char* clip, const char* sound) {
  matching(true);
  if (engine::Animation* a = Object().GetComponent<engine::Animation>())
    a->Play(clip);
  AudioAssistant::Shot(sound);
  co_await engine::Seconds{0.1f};
  matching(false);
  // The cell is now free for gravity.
  if (Chip* c = chip.Get())
    c->ParentRemove();
  co_await AtTheEnd(clip);
}

bool ChipKind::RefusedAtBirth(int32_t birth) {
  if (birth != CurrentEvent())
    return false;
  if (Chip* c = chip.Get())
    c->destroing = false;
  return true;
}

int32_t ChipKind::CurrentEvent() {
  const SessionAssistant* session = SessionAssistant::main.Get();
  return session ? session->eventCount : 0;
}

} // namespace chipfall
