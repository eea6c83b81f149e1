#include "game/ui/settings.hpp"

#include "engine/audio/audio.hpp"
#include "engine/core/key_value_store.hpp"
#include "game/audio/audio_assistant.hpp"

#include <algorithm>

namespace chipfall {

namespace {

int Percent(int v) { return std::clamp(v, 0, 100); }

} // namespace

AudioSettings AudioSettings::Load(const engine::KeyValueStore& store) {
  AudioSettings s;
  s.music = store.GetInt("MusicOn", 1) != 0;
  s.musicVolume = Percent(store.GetInt("MusicVolume", 100));
  s.sound = store.GetInt("SoundOn", 1) != 0;
  s.soundVolume = Percent(store.GetInt("SoundVolume", 100));
  return s;
}

void AudioSettings::Store(engine::KeyValueStore& store) const {
  // Settings: the game that saves last wins. One write for the four.
  const engine::KeyValueStore::SaveHold oneSave(store);
  store.SetInt("MusicOn", music ? 1 : 0);
  store.SetInt("MusicVolume", Percent(musicVolume));
  store.SetInt("SoundOn", sound ? 1 : 0);
  store.SetInt("SoundVolume", Percent(soundVolume));
}

void AudioSettings::Apply() const {
  AudioAssistant* audio = AudioAssistant::main.Get();
  if (!audio)
    return;
  // The music's fades scale by musicVolume, so a track started later keeps it too.
  audio->musicVolume = music ? static_cast<float>(Percent(musicVolume)) / 100.0f : 0.0f;
  if (engine::AudioSource* source = audio->music.Get())
    source->SetVolume(audio->musicVolume);
  if (engine::AudioSource* source = audio->sfx.Get())
    source->SetVolume(sound ? static_cast<float>(Percent(soundVolume)) / 100.0f : 0.0f);
}

} // namespace chipfall
