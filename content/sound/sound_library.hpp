#pragma once

#include "engine/audio/audio.hpp"
#include "game/audio/audio_assistant.hpp"

#include <map>
#include <string>
#include <vector>

namespace chipfall::content {

// Every sound of the game, synthesised by code (mono, 22 050 Hz). The library's clips
// know their names and lengths at once and are synthesised when their samples are first
// read: a headless run never synthesises, and the window's sound device does it on its
// worker thread (InOrderOfNeed), off the frames.
//
// Effects, each with one to three variants (clip names are the effect name, then "_1",
// "_2", … for the variants): "ChipHit", "ChipCrush", "BombCrush", "CrossBombCrush",
// "ColorBombCrush", "SwapSuccess", "SwapFailed", "CreateBomb", "CreateCrossBomb",
// "CreateColorBomb", "TimeWarrning", "YouWin", "YouLose".
// Music, looping seamlessly: "Menu" (calm, 24 s) and "Field" (livelier, 28.8 s). The music
// is streamed (engine::AudioClip::CreateStreamed): a window makes it as it plays and never
// holds a whole track.
// Effects peak near 0.7, the music near 0.25, so effects sit above the music.
class SoundLibrary {
public:
  // The library of the process.
  static const SoundLibrary& Get();
  // A library whose clips are synthesised when first read.
  static SoundLibrary Make();
  // A library with every clip synthesised now (the benchmark).
  static SoundLibrary Synthesise();

  // The variants of an effect; empty when there is no such effect.
  const std::vector<engine::ClipPtr>& Effect(const std::string& name) const;
  // "Menu" or "Field"; null for any other name.
  engine::ClipPtr Music(const std::string& name) const;
  // The first variant of an effect, or the music track of that name.
  engine::ClipPtr Clip(const std::string& name) const;
  std::vector<std::string> EffectNames() const;

  // Every clip, in the order a window needs them: the menu music, the effects, the
  // field music.
  std::vector<engine::ClipPtr> InOrderOfNeed() const;

  // The clips in the form the audio singleton takes.
  AudioLibrary MakeAudioLibrary() const;

private:
  std::map<std::string, std::vector<engine::ClipPtr>> effects_;
  std::map<std::string, engine::ClipPtr> music_;
};

} // namespace chipfall::content
