#include "content/scene_builder.hpp"

#include "content/art/art_library.hpp"
#include "content/scene_check.hpp"
#include "content/templates/board_templates.hpp"
#include "content/templates/effect_templates.hpp"
#include "content/templates/mix_templates.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/runtime.hpp"
#include "game/board/content_assistant.hpp"
#include "game/board/field_assistant.hpp"
#include "game/input/animation_assistant.hpp"
#include "game/input/control_assistant.hpp"
#include "game/session/session_assistant.hpp"

#include <cmath>
#include <numbers>

namespace chipfall::content {

namespace {

// Made only when a device plays it: a headless run just records the name.
engine::ClipPtr Tone(const std::string& name, float frequency, float seconds, float gain) {
  constexpr int kRate = 22050;
  const int n = static_cast<int>(seconds * static_cast<float>(kRate));
  return engine::AudioClip::CreateDeferred(name, kRate, static_cast<size_t>(n), [=] {
    std::vector<float> samples(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(kRate);
      const float envelope = 1.0f - static_cast<float>(i) / static_cast<float>(n);
      samples[static_cast<size_t>(i)] =
          gain * envelope * std::sin(2.0f * std::numbers::pi_v<float> * frequency * t);
    }
    return samples;
  });
}

} // namespace

AudioLibrary PlaceholderSounds() {
  AudioLibrary library;
  library.menuMusic = Tone("MenuMusic", 220.0f, 2.0f, 0.05f);
  library.fieldMusic = Tone("FieldMusic", 196.0f, 2.0f, 0.05f);
  float frequency = 330.0f;
  for (const auto& entry : AudioAssistant::Effects()) {
    library.effects[entry.name] = {Tone(entry.name, frequency, 0.12f, 0.3f)};
    // Each effect is 9% higher than the one before, which makes them distinct by ear: 330, 359.7,
    // 392.1 Hz and so on.
    frequency *= 1.09f;
  }
  return library;
}

void BuildScene(engine::Scene& scene, const SceneOptions& options) {
  // The catalogue reads its list on creation, so it is filled while still inactive.
  engine::SceneObject* contentObject = scene.CreateObject("ContentAssistant");
  contentObject->SetActive(false);
  auto* catalogue = contentObject->AddComponent<ContentAssistant>();
  RegisterBoardTemplates(*catalogue);
  RegisterEffectTemplates(*catalogue);
  RegisterMixTemplates(*catalogue);
  contentObject->SetActive(true);

  engine::SceneObject* audioObject = scene.CreateObject("AudioAssistant");
  audioObject->AddComponent<engine::AudioSource>()->loop = true; // music
  audioObject->AddComponent<engine::AudioSource>();              // effects
  audioObject->AddComponent<AudioAssistant>(options.sounds ? *options.sounds : PlaceholderSounds());

  scene.CreateObject("SessionAssistant")->AddComponent<SessionAssistant>();
  scene.CreateObject("FieldAssistant")->AddComponent<FieldAssistant>();
  // The swap animator (it fills the combination registry before its first frame) and
  // the pointer input; the latter reads the first live camera unless given one.
  scene.CreateObject("AnimationAssistant")->AddComponent<AnimationAssistant>();
  auto* control = scene.CreateObject("ControlAssistant")->AddComponent<ControlAssistant>();
  // A soft glow behind the chip held down or chosen by a tap.
  engine::SceneObject* highlight = scene.CreateObject("ChipHighlight");
  highlight->SetActive(false);
  highlight->SetLocalScale({2.8f, 2.8f, 1.0f});
  auto* glow = highlight->AddComponent<engine::SpriteRenderer>(ArtLibrary::Get().Sprite("Glow"));
  glow->sortingLayer = engine::kLayerChips;
  glow->sortingOrder = -1;
  glow->color = {1.0f, 1.0f, 0.85f, 0.9f};
  control->highlight = highlight;

  // Every later step finds these through their `main`, which does nothing when one is
  // missing; a builder that failed to make one is found here instead.
  RequireMade("the scene builder", {{"ContentAssistant", ContentAssistant::main != nullptr},
                                    {"AudioAssistant", AudioAssistant::main != nullptr},
                                    {"SessionAssistant", SessionAssistant::main != nullptr},
                                    {"FieldAssistant", FieldAssistant::main != nullptr},
                                    {"AnimationAssistant", AnimationAssistant::main != nullptr},
                                    {"ControlAssistant", ControlAssistant::main != nullptr}});
}

} // namespace chipfall::content
