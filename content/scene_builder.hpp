#pragma once

#include "game/audio/audio_assistant.hpp"

#include <optional>

namespace chipfall::content {

struct SceneOptions {
  // The clips for AudioAssistant; without one a set of short generated tones is used.
  std::optional<AudioLibrary> sounds;
};

// Builds the game's scene into scene: the singletons (FieldAssistant,
// SessionAssistant, ContentAssistant with every template, AudioAssistant,
// AnimationAssistant, ControlAssistant) on their own objects. No camera: the caller
// frames the board (the pointer input reads the first live camera unless given one). Used alike by the window
// program, the scenario runner and the tests.
void BuildScene(engine::Scene& scene, const SceneOptions& options = {});

// The generated stand-in sounds: one short tone per effect name, the clip named like
// the effect, and two quiet music loops.
AudioLibrary PlaceholderSounds();

} // namespace chipfall::content
