// The player's swap: the request towards a side, the start checks, the slide, and the
// decision to keep the swap, combine two power-ups or slide back.
#include "engine/core/flag_hold.hpp"
#include "engine/runtime.hpp"
#include "game/audio/audio_assistant.hpp"
#include "game/board/activity.hpp"
#include "game/board/chip.hpp"
#include "game/board/session_state.hpp"
#include "game/board/slot.hpp"
#include "game/board/slot_for_chip.hpp"
#include "game/chips/bomb_mix_effect.hpp"
#include "game/input/animation_assistant.hpp"
#include "game/level/level_profile.hpp"

#include <algorithm>

namespace chipfall {

namespace {

engine::Vec3 Lerp(engine::Vec3 from, engine::Vec3 to, float t) { return from + (to - from) * t; }

void PlaceAt(const engine::Ref<Chip>& chip, engine::Vec3 position) {
  if (Chip* c = chip.Get())
    c->Object().SetPosition(position);
}

int MatchCount(const SlotForChip* holder) {
  if (!holder)
    return 0;
  const auto solution = holder->MatchAnaliz();
  return solution ? solution->count : 0;
}

// Whether the play still takes a move: its budget allows one and its end is not decided.
bool MovesLeft(const SessionState& session) {
  return session.play().budget().Left() && !session.play().Ending();
}

} // namespace

void AnimationAssistant::RequestSwap(Chip& chip, Side side) {
  AnimationAssistant* swapper = main.Get();
  const SlotForChip* holder = chip.parentSlot.Get();
  const Slot* near = holder ? (*holder)[side] : nullptr;
  if (swapper && near)
    swapper->SwapTwoItem(&chip, near->GetChip());
}

void AnimationAssistant::SwapTwoItem(Chip* a, Chip* b) {
  const SessionState* session = SessionState::main.Get();
  if (!session || !session->isPlaying)
    return;
  StartRoutine(SwapTwoItemRoutine(a, b));
}

engine::Routine AnimationAssistant::SwapTwoItemRoutine(engine::Ref<Chip> a, engine::Ref<Chip> b) {
  // Start checks, in the frame of the request; a failed one leaves no trace.
  if (swaping_)
    co_return;
  if (!a || !b)
    co_return;
  // A chip that has lost its cell has no place to swap from or to.
  if (!a->parentSlot || !b->parentSlot)
    co_return;
  SessionState* session = SessionState::main.Get();
  if (!session || !session->CanIAnimate())
    co_return;
  if (!MovesLeft(*session))
    co_return;

  const bool mix = BombMixEffect::ContainsPair(a->chipType, b->chipType);
  int move = 0;
  ActivityCounters& activity = ActivityCounters::Current();
  // Held until the swap is settled; a swap stopped half-way lowers it too.
  ActivityHold animating = activity.Hold(Activity::Animate);
  // Held by the routine's frame, so a swap stopped half-way lowers it too.
  engine::FlagHold swapping(swaping_);
  // The board this swap works on: once it is gone, the swap leaves everything alone.
  const uint64_t board = activity.Board();
  const engine::Vec3 posA = a->parentSlot->Object().Position();
  const engine::Vec3 posB = b->parentSlot->Object().Position();
  float progress = 0.0f;

  // Forward slide; in a combination only a moves, onto b.
  while (progress < swapDuration) {
    const float t = std::clamp(progress / swapDuration, 0.0f, 1.0f);
    PlaceAt(a, Lerp(posA, posB, t));
    if (!mix)
      PlaceAt(b, Lerp(posB, posA, t));
    progress += World().time.deltaTime;
    co_await engine::NextFrame{};
  }
  PlaceAt(a, posB);
  if (!mix)
    PlaceAt(b, posA);

  session = SessionState::main.Get();
  if (!session || activity.Board() != board)
    co_return;
  // A chip went during the slide: nothing is left to swap, and no move is spent.
  if (!a || !b || !a->parentSlot || !b->parentSlot)
    co_return;
  a->movementID = session->GetMovementID();
  b->movementID = session->GetMovementID();

  if (mix) {
    swapping.Release();
    const BombPair pair(a->chipType, b->chipType);
    SlotForChip* target = b->parentSlot.Get();
    a->ReportTaken();
    b->ReportTaken();
    a->HideChip();
    b->HideChip();
    // The move and the animation are settled before the effect starts, so a template
    // the catalogue lacks (Mix throws) cannot leave the board locked for good.
    session->Report(PlayEventKind::PowerupsCombined);
    animating.Release();
    BombMixEffect::Mix(pair, target);
    co_return;
  }

  const engine::Ref<SlotForChip> slotA = a->parentSlot;
  const engine::Ref<SlotForChip> slotB = b->parentSlot;
  slotB->SetChip(a.Get());
  slotA->SetChip(b.Get());
  move += 1;

  const int count = MatchCount(slotA.Get()) + MatchCount(slotB.Get());
  // The switch booster moves no item: that would bring it down for nothing.
  const bool item = a->chipType == ChipType::DropItem || b->chipType == ChipType::DropItem;
  if (count != 0 || (forceSwap && !item)) {
    AudioAssistant::Shot("SwapSuccess");
  } else {
    AudioAssistant::Shot("SwapFailed");
    // Back again; the first frame still shows the end of the forward slide.
    while (progress > 0.0f) {
      const float t = std::clamp(progress / swapDuration, 0.0f, 1.0f);
      PlaceAt(a, Lerp(posA, posB, t));
      PlaceAt(b, Lerp(posB, posA, t));
      progress -= World().time.deltaTime;
      co_await engine::NextFrame{};
    }
    PlaceAt(a, posA);
    PlaceAt(b, posB);
    session = SessionState::main.Get();
    if (!session || activity.Board() != board)
      co_return;
    if (a && b && slotA && slotB) {
      a->movementID = session->GetMovementID();
      b->movementID = session->GetMovementID();
      slotB->SetChip(b.Get());
      slotA->SetChip(a.Get());
    }
    move -= 1;
  }

  session->Report(move != 0 ? PlayEventKind::SwapKept : PlayEventKind::SwapUndone);
  session->MatchingCounter();
  animating.Release();
}

} // namespace chipfall
