/*
 * Turns a pair of power-ups into a combination effect and gives such effects their common life on
 * the board. Mix looks the pair up in the per-runtime table, gets a copy of the named template
 * from the catalogue and seats its chip in the slot. The effect's own routine then awaits Opening,
 * which settles it on its cell, waits for the session and takes the matching hold. After its work
 * it ends through Leave or FinishAt, and until then the lock makes DestroyChipFunction do nothing.
 */
#include "game/chips/bomb_mix_effect.hpp"

#include "engine/render/animation.hpp"
#include "engine/runtime.hpp"
#include "game/audio/audio_assistant.hpp"
#include "game/board/chip.hpp"
#include "game/board/content_assistant.hpp"
#include "game/board/field_assistant.hpp"
#include "game/board/session_state.hpp"
#include "game/board/slot.hpp"
#include "game/board/slot_for_chip.hpp"
#include "game/level/messages.hpp"

namespace chipfall {

void BombMixEffect::Initialize() {
  using enum ChipType;
  // The names are catalogue keys that are looked up only in Mix, so a wrong one shows up when the
  // pair is first combined, not here.
  AddBombMixEffect(BombPair(CrossBomb, CrossBomb), "CrossCrossMixEffect");
  AddBombMixEffect(BombPair(SimpleBomb, SimpleBomb), "SimpleSimpleMixEffect");
  AddBombMixEffect(BombPair(ColorBomb, ColorBomb), "ColorColorMixEffect");
  AddBombMixEffect(BombPair(CrossBomb, SimpleBomb), "SimpleCrossMixEffect");
  AddBombMixEffect(BombPair(CrossBomb, ColorBomb), "CrossColorMixEffect");
  AddBombMixEffect(BombPair(SimpleBomb, ColorBomb), "SimpleColorMixEffect");
}

void BombMixEffect::AddBombMixEffect(const BombPair& pair, const std::string& effect) {
  data->emplace(pair, effect); // keeps the first template of a pair
}

bool BombMixEffect::ContainsPair(ChipType pa, ChipType pb) { return ContainsPair(BombPair(pa, pb)); }

bool BombMixEffect::ContainsPair(const BombPair& pair) { return data->count(pair) != 0; }

void BombMixEffect::Mix(ChipType pa, ChipType pb, SlotForChip* slot) { Mix(BombPair(pa, pb), slot); }

void BombMixEffect::Mix(const BombPair& pair, SlotForChip* slot) {
  const auto it = data->find(pair);
  if (it == data->end())
    return;
  ContentAssistant* catalogue = ContentAssistant::main.Get();
  if (!catalogue)
    return;
  engine::SceneObject* copy = catalogue->GetItem(it->second);
  BombMixEffect* effect = copy->GetComponent<BombMixEffect>();
  if (!effect) {
    // Without an effect nothing would ever take the copy off the board again.
    copy->GetScene().Destroy(copy);
    return;
  }
  Chip* c = effect->GetChip();
  if (slot && c)
    slot->SetChip(c);
}

// The lookup is repeated until a Chip is found, so null means the object has none at present.
Chip* BombMixEffect::GetChip() {
  if (!chip)
    chip = Object().GetComponent<Chip>();
  return chip.Get();
}

void BombMixEffect::DestroyChipFunction() {
  if (destroingLock)
    return;
  if (Chip* c = GetChip())
    c->ParentRemove();
  World().scene.Destroy(&Object());
}

// Without a holder or a slot the earlier coordinates stay as they were, so they can still be (-1,
// -1) after this call.
void BombMixEffect::RememberCell() {
  const Chip* c = GetChip();
  const SlotForChip* holder = c ? c->parentSlot.Get() : nullptr;
  const Slot* cell = holder ? holder->slot.Get() : nullptr;
  if (!cell)
    return;
  cellX_ = cell->x;
  cellY_ = cell->y;
}

engine::Routine BombMixEffect::Opening(bool quietBoard) {
  co_await engine::NextFrame{};
  // No time limit here: an effect whose chip never gets a holder goes no further.
  for (;;) {
    Chip* c = GetChip();
    if (c && c->parentSlot)
      break;
    co_await engine::NextFrame{};
  }
  if (Chip* c = GetChip())
    if (SlotForChip* holder = c->parentSlot.Get())
      Object().SetPosition(holder->Object().Position());
  // The session is fetched anew each frame because it may go during the wait; with none, the
  // effect proceeds at once.
  for (;;) {
    const SessionState* session = SessionState::main.Get();
    if (!session || (quietBoard ? session->CanIWait() : session->CanIMatch()))
      break;
    co_await engine::NextFrame{};
  }
  // The effect may have fallen while it waited: its cell is the one it acts from.
  RememberCell();
  // The hold is a member, not a local of this routine, so it outlives Opening and lasts until
  // ReleaseMatching.
  matching_ = ActivityCounters::Current().Hold(Activity::Matching);
}

// Runs twice for an effect that releases before Leave, as ColorMixEffect does: once from its
// routine and once from OnDestroyed.
void BombMixEffect::ReleaseMatching() { matching_.Release(); }

void BombMixEffect::OnDestroyed() { ReleaseMatching(); }

void BombMixEffect::OnUpdate() {
  Chip* c = GetChip();
  if (!c || !c->destroing || !c->move || !Chip::IsZero(c->impuls))
    return; // a push ends by itself, marked or not
  const SlotForChip* holder = c->parentSlot.Get();
  if (!holder)
    return;
  Object().SetPosition(holder->Object().Position());
  c->SetMoving(false);
  c->velocity = 0.0f;
}

// A missing Animation or default clip gives false, so a caller that waits on this goes on at once.
// A looping clip of 1 s read at 1.2 s may still report IsPlaying, but 1.2 < 1 fails and the wait
// ends.
bool BombMixEffect::AnimationPlaying() const {
  const engine::Animation* a = Object().GetComponent<engine::Animation>();
  const engine::AnimationClipPtr clip = a ? a->DefaultClip() : nullptr;
  if (!clip)
    return false;
  // Past its length a clip only holds or repeats its poses; waiting on would never end.
  return a->IsPlaying(clip->name) && a->Time(clip->name) < a->Length(clip->name);
}

// The lock must go first, or DestroyChipFunction would return early and the effect would stay in
// its cell.
void BombMixEffect::Leave() {
  destroingLock = false;
  DestroyChipFunction();
}

void BombMixEffect::StartShow(const char* sound) {
  if (engine::Animation* a = Object().GetComponent<engine::Animation>())
    a->Play();
  AudioAssistant::Shot(sound);
}

void BombMixEffect::FinishAt(int x, int y) {
  if (FieldAssistant* board = FieldAssistant::main.Get())
    board->BlockCrush(x, y, false);
  Leave();
}

void BombMixEffect::HitCell(int x, int y) {
  FieldAssistant* board = FieldAssistant::main.Get();
  if (!board)
    return;
  Slot* cell = board->GetSlot(x, y);
  board->BlockCrush(x, y, false);
  board->JellyCrush(x, y);
  if (!cell)
    return;
  // A chip already on its way out (struck twice in one wave, or by another blast) is not
  // scored again, and a power-up that refuses in its birth event scores nothing.
  Chip* c = cell->GetChip();
  if (!c || c->destroing)
    return;
  // DestroyChip marks the chip, and a power-up that refuses has cleared the mark again by the time
  // the call returns, so the next test tells acceptance from refusal.
  c->DestroyChip();
  if (c->destroing)
    c->SetScore(0.5f);
}

const engine::OperationTable* BombMixEffect::Operations() const {
  static const engine::OperationTable table = engine::Operations<BombMixEffect>().On(
      messages::kDestroyChipFunction, &BombMixEffect::DestroyChipFunction);
  return &table;
}

} // namespace chipfall
