#include "content/templates/mix_templates.hpp"

#include "content/art/art_library.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/runtime.hpp"
#include "game/board/slot_for_chip.hpp"
#include "game/chips/chip.hpp"

namespace chipfall::content {

void MixEffectStandIn::OnStart() { StartRoutine(Run()); }

engine::Routine MixEffectStandIn::Run() {
  // Onto the cell at once: the chip's motion then finds it at rest there.
  if (Chip* c = GetChip())
    if (SlotForChip* holder = c->parentSlot.Get())
      Object().SetPosition(holder->Object().Position());
  co_await engine::Seconds{kMixStandInSeconds};
  destroingLock = false;
  DestroyChipFunction();
}

void RegisterMixTemplates(ContentAssistant& catalogue) {
  static const char* names[] = {"CrossCrossMixEffect",  "SimpleSimpleMixEffect", "ColorColorMixEffect",
                                "SimpleCrossMixEffect", "CrossColorMixEffect",   "SimpleColorMixEffect"};
  for (const char* name : names) {
    engine::SceneObject* t = engine::TheScene().CreateTemplate(name);
    catalogue.cItems.push_back({t});
    auto* chip = t->AddComponent<Chip>();
    chip->id = kMixEffectColourId;
    chip->powerId = 0;
    chip->chipType = name;
    auto* sprite = t->AddComponent<engine::SpriteRenderer>(ArtLibrary::Get().Sprite("Crush"));
    sprite->sortingLayer = engine::kLayerEffects;
    t->AddComponent<MixEffectStandIn>();
  }
}

} // namespace chipfall::content
