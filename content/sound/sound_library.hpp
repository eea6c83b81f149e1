#pragma once

#include "engine/audio/audio.hpp"
#include "game/audio/audio_assistant.hpp"

#include <map>
#include <string>
#include <vector>

namespace chipfall::content {

// Every sound of the game, synthesised by code at start-up (mono, 22 050 Hz).
//
// Effects, each with one to three variants (clip names are the effect name, then "_1",
// "_2", … for the variants): "ChipHit", "ChipCrush", "BombCrush", "CrossBombCrush",
// "ColorBombCrush", "SwapSuccess", "SwapFailed", "CreateBomb", "CreateCrossBomb",
// "CreateColorBomb", "TimeWarrning", "YouWin", "YouLose".
// Music, looping seamlessly: "Menu" (calm, 24 s) and "Field" (livelier, 28.8 s).
// Effects peak near 0.7, the music near 0.25, so effects sit above the music.
class SoundLibrary {
public:
  static const SoundLibrary& Get();
  static SoundLibrary Synthesise();

  // The variants of an effect; empty when there is no such effect.
  const std::vector<engine::ClipPtr>& Effect(const std::string& name) const;
  // "Menu" or "Field"; null for any other name.
  engine::ClipPtr Music(const std::string& name) const;
  // The first variant of an effect, or the music track of that name.
  engine::ClipPtr Clip(const std::string& name) const;
  std::vector<std::string> EffectNames() const;

  // The clips in the form the audio singleton takes.
  AudioLibrary MakeAudioLibrary() const;

private:
  std::map<std::string, std::vector<engine::ClipPtr>> effects_;
  std::map<std::string, engine::ClipPtr> music_;
};

} // namespace chipfall::content
