/*
 * Builds two template objects, a line-drawn bolt and a rising score number, and appends them to
 * the catalogue's item list. A shared helper creates each template in the scene of the catalogue's
 * own object; the builder then adds the components and a one-shot clip to the object it gets back.
 * The bolt's clip waits to be played, while the bubble's starts by itself.
 */
#include "content/templates/effect_templates.hpp"

#include "content/art/art_library.hpp"
#include "engine/render/animation.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/ui/graphic.hpp"
#include "engine/runtime.hpp"
#include "game/chips/effects/lightning.hpp"
#include "game/board/score_bubble.hpp"

#include <memory>
#include <string>

namespace chipfall::content {

namespace {

using engine::AnimationClip;
using engine::AnimProperty;
using engine::Interpolation;
using engine::WrapMode;

// The entry is listed before its components exist, so the caller must finish building through the
// returned pointer. Each call appends, so registering twice would list the same name twice.
engine::SceneObject* NewTemplate(ContentAssistant& catalogue, const std::string& name) {
  engine::SceneObject* t = catalogue.Object().GetScene().CreateTemplate(name);
  catalogue.cItems.push_back({t});
  return t;
}

void AddLightning(ContentAssistant& catalogue) {
  engine::SceneObject* t = NewTemplate(catalogue, "Lightning");
  auto* line = t->AddComponent<engine::LineRenderer>();
  line->useWorldSpace = true;
  line->SetWidth(0.06f);
  line->sortingLayer = engine::kLayerEffects;
  auto* bolt = t->AddComponent<Lightning>();
  bolt->sortingLayer = "Effects";
  bolt->sortingOrder = 10;

  // The bolt thins and fades as its object shrinks (Lightning follows the scale).
  auto* animation = t->AddComponent<engine::Animation>();
  animation->playAutomatically = false;
  auto clip = std::make_shared<AnimationClip>();
  clip->name = Lightning::kFadeOutClip;
  // Bound to the header constant, so the last scale key and the end of the clip move together when
  // the fade is retimed.
  clip->length = kLightningFadeOutLength;
  clip->wrapMode = WrapMode::Once;
  clip->AddTrack(AnimProperty::LocalScale)
      .Key(0.0f, engine::Vec3{1.0f, 1.0f, 1.0f})
      .Key(kLightningFadeOutLength, engine::Vec3{0.0f, 0.0f, 1.0f});
  animation->AddClip(clip);
}

void AddScoreBubble(ContentAssistant& catalogue) {
  engine::SceneObject* t = NewTemplate(catalogue, "ScoreBubble");
  t->AddComponent<ScoreBubble>();

  // The number sits on a child, so the clip can move it while the bubble's own object
  // keeps the position it was given at the chip.
  engine::SceneObject* label = t->GetScene().CreateObject("Label", t);
  auto* text = label->AddComponent<engine::Text>();
  text->fontSize = 36.0f;
  text->bold = true;
  text->shadow = true;
  text->sortingLayer = engine::kLayerEffects;
  text->sortingOrder = 20;

  // A soft dark disc behind the number keeps it readable over chips of its own colour.
  engine::SceneObject* back = t->GetScene().CreateObject("Back", label);
  auto* backing = back->AddComponent<engine::SpriteRenderer>(ArtLibrary::Get().Sprite("ScoreBubble"));
  backing->sortingLayer = engine::kLayerEffects;
  // One below the text's order of 20 in the same layer, which puts the disc behind the number.
  backing->sortingOrder = 19;

  auto* animation = t->AddComponent<engine::Animation>();
  animation->playAutomatically = true;
  auto clip = std::make_shared<AnimationClip>();
  clip->name = "ScoreBubble";
  clip->length = kScoreBubbleLifetime;
  clip->wrapMode = WrapMode::Once;
  const float L = kScoreBubbleLifetime;
  // The path has to match the child's name, "Label"; renaming the object alone would leave the
  // track without its target.
  clip->AddTrack(AnimProperty::LocalPosition, "Label", Interpolation::Smooth)
      .Key(0.0f, engine::Vec3{0.0f, 0.0f, 0.0f})
      .Key(L, engine::Vec3{0.0f, 0.6f, 0.0f});
  // With a lifetime of 0.8 s the keys fall at 0, 0.16 and 0.28 s: the number overshoots to 1.15
  // and settles at 1. The disc is a child of the label, so it needs no scale track.
  clip->AddTrack(AnimProperty::LocalScale, "Label")
      .Key(0.0f, engine::Vec3{0.6f, 0.6f, 1.0f})
      .Key(L * 0.2f, engine::Vec3{1.15f, 1.15f, 1.0f})
      .Key(L * 0.35f, engine::Vec3{1.0f, 1.0f, 1.0f});
  // Text and disc are faded by separate tracks with equal keys, so they vanish together: opaque
  // until 0.48 s, gone at 0.8 s.
  for (const char* path : {"Label", "Label/Back"})
    clip->AddTrack(AnimProperty::Alpha, path).Key(0.0f, 1.0f).Key(L * 0.6f, 1.0f).Key(L, 0.0f);
  animation->AddClip(clip);
}

} // namespace

void RegisterEffectTemplates(ContentAssistant& catalogue) {
  AddLightning(catalogue);
  AddScoreBubble(catalogue);
}

} // namespace chipfall::content
