/*
 * Builds the six templates for combined power chips and adds them to the catalogue's cItems.
 * NewMixTemplate makes the common part, a Chip without colour or power and a sprite on the effects
 * layer; RegisterMixTemplates then adds the component that does the work. The bomb and line
 * effects also get a burst clip, while the three colour mixes share one component class and differ
 * in targetBomb.
 */
#include "content/templates/mix_templates.hpp"

#include "content/art/art_library.hpp"
#include "engine/render/animation.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/runtime.hpp"
#include "game/board/chip.hpp"
#include "game/chips/color_mix_effect.hpp"
#include "game/chips/cross_cross_mix_effect.hpp"
#include "game/chips/simple_cross_mix_effect.hpp"
#include "game/chips/simple_simple_mix_effect.hpp"

#include <memory>
#include <string>

namespace chipfall::content {

namespace {

using engine::AnimationClip;
using engine::AnimProperty;
using engine::WrapMode;

// The object of a combination: a Chip of no colour and no kind standing in the cell, and
// its picture. No collider, so the pointer never picks up a working effect.
engine::SceneObject* NewMixTemplate(ContentAssistant& catalogue, const std::string& name, const char* art) {
  engine::SceneObject* t = catalogue.Object().GetScene().CreateTemplate(name);
  catalogue.cItems.push_back({t});
  auto* chip = t->AddComponent<Chip>();
  chip->id = kMixEffectColourId;
  // Power id 0 is set by hand here, where the board's chips take theirs from PowerId.
  chip->powerId = 0;
  auto* sprite = t->AddComponent<engine::SpriteRenderer>(ArtLibrary::Get().Sprite(art));
  sprite->sortingLayer = engine::kLayerEffects;
  return t;
}

// The default clip: a burst that swells from the cell and fades, played once when the
// effect starts to act.
void AddBurstClip(engine::SceneObject& t, const std::string& name, float length, float peak) {
  // Swells to `peak` at half time, then on to 1.2 times that while most of the fade happens.
  // "BombMix", 0.5 s with peak 4, is at scale 4 and alpha 0.9 after 0.25 s, and at 4.8 and alpha 0
  // at the end.
  auto* animation = t.AddComponent<engine::Animation>();
  animation->playAutomatically = false;
  auto clip = std::make_shared<AnimationClip>();
  clip->name = name;
  clip->length = length;
  clip->wrapMode = WrapMode::Once;
  clip->AddTrack(AnimProperty::LocalScale)
      .Key(0.0f, engine::Vec3{1.0f, 1.0f, 1.0f})
      .Key(length * 0.5f, engine::Vec3{peak, peak, 1.0f})
      .Key(length, engine::Vec3{peak * 1.2f, peak * 1.2f, 1.0f});
  clip->AddTrack(AnimProperty::Alpha).Key(0.0f, 1.0f).Key(length * 0.5f, 0.9f).Key(length, 0.0f);
  animation->AddClip(clip);
}

// Gives the template no Animation, so these effects have no burst clip to play.
void AddColorMix(ContentAssistant& catalogue, const char* name, Powerup target) {
  engine::SceneObject* t = NewMixTemplate(catalogue, name, "ColorBomb");
  t->AddComponent<ColorMixEffect>()->targetBomb = target;
}

} // namespace

void RegisterMixTemplates(ContentAssistant& catalogue) {
  engine::SceneObject* bombs = NewMixTemplate(catalogue, "SimpleSimpleMixEffect", "Glow");
  AddBurstClip(*bombs, "BombMix", kBombMixClipLength, 4.0f);
  bombs->AddComponent<SimpleSimpleMixEffect>();

  // Both line effects use the clip name "CrossMix" with the same length and peak, ending at scale
  // 3 after 0.8 s; the clips are separate objects, so changing one leaves the other as it was.
  engine::SceneObject* bombLine = NewMixTemplate(catalogue, "SimpleCrossMixEffect", "Crush");
  AddBurstClip(*bombLine, "CrossMix", kLineMixClipLength, 2.5f);
  bombLine->AddComponent<SimpleCrossMixEffect>();

  engine::SceneObject* lines = NewMixTemplate(catalogue, "CrossCrossMixEffect", "Crush");
  AddBurstClip(*lines, "CrossMix", kLineMixClipLength, 2.5f);
  lines->AddComponent<CrossCrossMixEffect>();

  AddColorMix(catalogue, "SimpleColorMixEffect", Powerup::SimpleBomb);
  AddColorMix(catalogue, "CrossColorMixEffect", Powerup::CrossBomb);
  AddColorMix(catalogue, "ColorColorMixEffect", Powerup::ColorBomb);
}

} // namespace chipfall::content
