/*
 * Looks up clips by name and plays them as music or one-shot effects. One table ties each effect
 * name to a clip-list field; loading fills those fields and copies them into the map that playback
 * reads, so a field changed later is not heard until the effects are registered again. Effects
 * reach the component through a static reference, and a looping routine clears the list of names
 * that limits repeats.
 */
#include "game/audio/audio_assistant.hpp"

#include "engine/runtime.hpp"

#include <algorithm>

namespace chipfall {

const std::array<AudioAssistant::EffectEntry, 13>& AudioAssistant::Effects() {
  // The size must match the rows: a spare row would hold a null name, which the string-keyed map
  // cannot take.
  static const std::array<EffectEntry, 13> table{{
      {"ChipHit", &AudioAssistant::chipHit},
      {"ChipCrush", &AudioAssistant::chipCrush},
      {"BombCrush", &AudioAssistant::bombCrush},
      {"CrossBombCrush", &AudioAssistant::crossBombCrush},
      {"ColorBombCrush", &AudioAssistant::colorBombCrush},
      {"SwapSuccess", &AudioAssistant::swapSuccess},
      {"SwapFailed", &AudioAssistant::swapFailed},
      {"CreateBomb", &AudioAssistant::createBomb},
      {"CreateCrossBomb", &AudioAssistant::createCrossBomb},
      {"CreateColorBomb", &AudioAssistant::createColorBomb},
      {"TimeWarrning", &AudioAssistant::timeWarrning},
      {"YouWin", &AudioAssistant::youWin},
      {"YouLose", &AudioAssistant::youLose},
  }};
  return table;
}

void AudioAssistant::OnCreate() {
  main = this;
  // Sources come back in the order they were attached, which alone decides which is music.
  const auto sources = Object().GetComponents<engine::AudioSource>();
  music = sources.size() > 0 ? sources[0] : nullptr;
  sfx = sources.size() > 1 ? sources[1] : nullptr;
  if (sources.size() < 2)
    World().log.Warning("AudioAssistant on '" + Object().Name() +
                        "' needs two audio sources (music, effects); it has " +
                        std::to_string(sources.size()));
  RegisterEffects();
  StartRoutine(MixBufferRoutine());
}

void AudioAssistant::RegisterEffects() {
  data.clear();
  for (const EffectEntry& e : Effects())
    data[e.name] = this->*e.field;
}

// Also runs from the constructor, before the component is attached, so it must not touch Object()
// or World().
void AudioAssistant::Load(const AudioLibrary& library) {
  menuMusic = library.menuMusic;
  fieldMusic = library.fieldMusic;
  for (const EffectEntry& e : Effects()) {
    const auto it = library.effects.find(e.name);
    this->*e.field = it == library.effects.end() ? ClipList{} : it->second;
  }
  RegisterEffects();
}

void AudioAssistant::Shot(const std::string& clip) {
  // Sounds are decoration: with no audio part in the scene there is nothing to play.
  AudioAssistant* self = main.Get();
  if (!self)
    return;
  const auto it = self->data.find(clip);
  if (it == self->data.end())
    return;
  std::vector<std::string>& played = self->mixBuffer;
  if (std::find(played.begin(), played.end(), clip) != played.end())
    return;
  const ClipList& variants = it->second;
  if (variants.empty())
    return;
  // Recorded only once a variant exists, but even when no source can play it.
  played.push_back(clip);
  const int i = self->World().random.Range(0, static_cast<int>(variants.size()));
  if (engine::AudioSource* source = self->sfx.Get())
    source->PlayOneShot(variants[static_cast<size_t>(i)]);
}

void AudioAssistant::PlayMusic(const std::string& track) {
  engine::ClipPtr to;
  if (track == "Menu")
    to = menuMusic;
  else if (track == "Field")
    to = fieldMusic;
  if (to)
    StartRoutine(CrossFade(std::move(to)));
}

engine::Routine AudioAssistant::CrossFade(engine::ClipPtr to) {
  float delay = 1.0f;
  if (music && music->clip) {
    // Linear over one second of unscaled time, so the fade also runs while paused.
    while (delay > 0.0f) {
      // The source may be gone after any wait, so it is checked again each frame.
      if (!music)
        co_return;
      music->SetVolume(delay * musicVolume);
      delay -= World().time.unscaledDeltaTime;
      co_await engine::NextFrame{};
    }
  }
  engine::AudioSource* source = music.Get();
  if (!source)
    co_return;
  // When the same clip is requested, it keeps its position and only the volume returns.
  if (source->clip != to) {
    // A new clip on a playing source must restart it, or the old track would go on.
    source->Stop();
    source->clip = to;
  }
  // Back to full volume with the new clip: the fade has already brought the old one
  // down to silence.
  source->SetVolume(musicVolume);
  if (!source->IsPlaying())
    source->Play();
}

engine::Routine AudioAssistant::MixBufferRoutine() {
  for (;;) {
    // Windows run on scaled time, not from each sound: at 60 fps the list empties every third
    // frame, so a name played just before that can soon repeat.
    co_await engine::Seconds{mixBufferClearDelay};
    mixBuffer.clear();
  }
}

} // namespace chipfall
