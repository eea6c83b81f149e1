#include "game/chips/color_mix_effect.hpp"

#include "engine/runtime.hpp"
#include "game/audio/audio_assistant.hpp"
#include "game/board/chip.hpp"
#include "game/board/field_assistant.hpp"
#include "game/board/session_state.hpp"
#include "game/board/slot.hpp"
#include "game/board/slot_for_chip.hpp"
#include "game/chips/effects/lightning.hpp"
#include "game/chips/simple_chip.hpp"

#include <array>
#include <cstddef>
#include <vector>

namespace chipfall {

namespace {

// One plain chip of each colour present, drawn with equal chance within its colour, in
// colour order. Chips being destroyed, and chips of no cell (which could not be turned
// into anything in place), are not candidates.
std::vector<engine::Ref<Chip>> ChooseTargets(engine::Runtime& world) {
  std::array<std::vector<Chip*>, 6> groups;
  for (SimpleChip* plain : world.scene.FindObjectsOfType<SimpleChip>()) {
    Chip* c = plain->chip.Get();
    if (!c || c->destroing || !c->parentSlot || c->id < 0 || c->id > 5)
      continue;
    groups[static_cast<size_t>(c->id)].push_back(c);
  }
  std::vector<engine::Ref<Chip>> targets;
  for (const std::vector<Chip*>& group : groups) {
    if (group.empty())
      continue;
    const int pick = world.random.Range(0, static_cast<int>(group.size()));
    targets.emplace_back(group[static_cast<size_t>(pick)]);
  }
  return targets;
}

} // namespace

void ColorMixEffect::OnStart() { StartRoutine(MixEffect()); }

engine::Routine ColorMixEffect::MixEffect() {
  co_await Opening(true);

  AudioAssistant::Shot("ColorBombCrush");
  const int sx = CellX();
  const int sy = CellY();

  std::vector<engine::Ref<Chip>> targets = ChooseTargets(World());
  for (size_t n = 0; n < targets.size(); ++n) {
    Chip* target = targets[n].Get();
    const SlotForChip* holder = target ? target->parentSlot.Get() : nullptr;
    const Slot* cell = holder ? holder->slot.Get() : nullptr;
    FieldAssistant* board = FieldAssistant::main.Get();
    Chip* made = cell && board ? board->AddPowerup(cell->x, cell->y, targetBomb) : nullptr;
    targets[n] = made;
    // The bolt's colour is the table's entry at the target's place in the list.
    if (made)
      Lightning::CreateLightning(3, &Object(), &made->Object(), Chip::colors[n]);
    co_await engine::Seconds{0.1f};
  }
  co_await engine::Seconds{0.3f};

  // The new power-ups were born in the event before this one, so now they go off.
  if (SessionState* session = SessionState::main.Get())
    session->MatchingCounter();
  for (const engine::Ref<Chip>& target : targets) {
    if (Chip* c = target.Get())
      c->DestroyChip();
    co_await engine::Seconds{0.2f};
  }
  co_await engine::Seconds{0.4f};

  ReleaseMatching();
  if (FieldAssistant* board = FieldAssistant::main.Get()) {
    board->BlockCrush(sx, sy, false);
    board->JellyCrush(sx, sy);
  }
  Leave();
}

} // namespace chipfall
