#pragma once

#include "game/audio/module.hpp"

#include "engine/audio/audio.hpp"
#include "engine/runtime_local.hpp"
#include "engine/scene/scene.hpp"

#include <array>
#include <map>
#include <string>
#include <vector>

namespace chipfall {

// The clips the game plays, by name: the two music tracks and, per effect name, its
// recorded variants. The content layer fills one and hands it to AudioAssistant.
struct AudioLibrary {
  engine::ClipPtr menuMusic;
  engine::ClipPtr fieldMusic;
  std::map<std::string, std::vector<engine::ClipPtr>> effects;
};

// Background music and named sound effects. The object carries two audio sources, added
// before this component: the first plays the music (looping is the source's setting),
// the second the effects as overlapping one-shots.
class AudioAssistant : public engine::ComponentOf<AudioAssistant> {
public:
  using ClipList = std::vector<engine::ClipPtr>;

  static inline engine::SingletonRef<AudioAssistant> main;

  AudioAssistant() = default;
  explicit AudioAssistant(const AudioLibrary& library) { Load(library); }

  engine::Ref<engine::AudioSource> music;
  engine::Ref<engine::AudioSource> sfx;
  float musicVolume = 1.0f;
  engine::ClipPtr menuMusic;
  engine::ClipPtr fieldMusic;

  ClipList chipHit;
  ClipList chipCrush;
  ClipList bombCrush;
  ClipList crossBombCrush;
  ClipList colorBombCrush;
  ClipList swapSuccess;
  ClipList swapFailed;
  ClipList createBomb;
  ClipList createCrossBomb;
  ClipList createColorBomb;
  ClipList timeWarrning;
  ClipList youWin;
  ClipList youLose;

  // Effect name -> its variants, refilled on each creation and load.
  std::map<std::string, ClipList> data;
  // Effect names played since the buffer was last cleared.
  std::vector<std::string> mixBuffer;
  static constexpr float mixBufferClearDelay = 0.05f;

  struct EffectEntry {
    const char* name;
    ClipList AudioAssistant::*field;
  };
  // The effect names in registration order, with the field holding each one's variants.
  static const std::array<EffectEntry, 13>& Effects();

  // Takes the library's music tracks and, for every known effect name, its variants.
  // Names the game does not know are ignored. Registers the effects again in data.
  void Load(const AudioLibrary& library);

  // Plays a random variant of the named effect once on main, unless the name already played in
  // the current window, is unknown or has no variants.
  static void Shot(const std::string& clip);

  // "Menu" or "Field": fades the current track out over one second of unscaled time and
  // starts that one. Any other name, or an unset track, does nothing.
  void PlayMusic(const std::string& track);
  engine::Routine CrossFade(engine::ClipPtr to);
  engine::Routine MixBufferRoutine();

protected:
  void OnCreate() override;

private:
  void RegisterEffects();
};

} // namespace chipfall
