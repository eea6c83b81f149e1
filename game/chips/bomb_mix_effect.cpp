#include "game/chips/bomb_mix_effect.hpp"

#include "engine/runtime.hpp"
#include "game/board/content_assistant.hpp"
#include "game/board/slot_for_chip.hpp"
#include "game/chips/chip.hpp"

namespace chipfall {

uint32_t BombPair::StringHash(std::string_view s) {
  uint32_t h = 2166136261u;
  for (const char c : s) {
    h ^= static_cast<uint8_t>(c);
    h *= 16777619u;
  }
  return h;
}

int32_t BombPair::GetHashCode() const {
  // Unsigned addition wraps; the conversion to int32 is modular since C++20.
  return static_cast<int32_t>(StringHash(a) + StringHash(b));
}

void BombMixEffect::Initialize() {
  AddBombMixEffect(BombPair("CrossBomb", "CrossBomb"), "CrossCrossMixEffect");
  AddBombMixEffect(BombPair("SimpleBomb", "SimpleBomb"), "SimpleSimpleMixEffect");
  AddBombMixEffect(BombPair("ColorBomb", "ColorBomb"), "ColorColorMixEffect");
  AddBombMixEffect(BombPair("CrossBomb", "SimpleBomb"), "SimpleCrossMixEffect");
  AddBombMixEffect(BombPair("CrossBomb", "ColorBomb"), "CrossColorMixEffect");
  AddBombMixEffect(BombPair("SimpleBomb", "ColorBomb"), "SimpleColorMixEffect");
}

void BombMixEffect::AddBombMixEffect(const BombPair& pair, const std::string& effect) {
  data.emplace(pair, effect); // keeps the first template of a pair
}

bool BombMixEffect::ContainsPair(const std::string& pa, const std::string& pb) {
  return ContainsPair(BombPair(pa, pb));
}

bool BombMixEffect::ContainsPair(const BombPair& pair) { return data.count(pair) != 0; }

void BombMixEffect::Mix(const std::string& pa, const std::string& pb, SlotForChip* slot) {
  Mix(BombPair(pa, pb), slot);
}

void BombMixEffect::Mix(const BombPair& pair, SlotForChip* slot) {
  const auto it = data.find(pair);
  if (it == data.end())
    return;
  ContentAssistant* catalogue = ContentAssistant::main.Get();
  if (!catalogue)
    return;
  engine::SceneObject* copy = catalogue->GetItem(it->second);
  BombMixEffect* effect = copy->GetComponent<BombMixEffect>();
  if (!effect) {
    // Without an effect nothing would ever take the copy off the board again.
    engine::TheScene().Destroy(copy);
    return;
  }
  Chip* c = effect->GetChip();
  if (slot && c)
    slot->SetChip(c);
}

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
  engine::TheScene().Destroy(&Object());
}

const engine::OperationTable* BombMixEffect::Operations() const {
  static const engine::OperationTable table =
      engine::Operations<BombMixEffect>().On("DestroyChipFunction", &BombMixEffect::DestroyChipFunction);
  return &table;
}

} // namespace chipfall
