#pragma once

#include "game/ui/module.hpp"

namespace engine {
class KeyValueStore;
}

namespace chipfall {

// What the player sets on the settings page, kept in the progress store ("MusicOn",
// "MusicVolume", "SoundOn", "SoundVolume"; volumes in percent). The language is kept
// beside them by game/text.
struct AudioSettings {
  bool music = true;
  int musicVolume = 100;
  bool sound = true;
  int soundVolume = 100;

  static AudioSettings Load(const engine::KeyValueStore& store);
  void Store(engine::KeyValueStore& store) const;
  // Sets the music and effect volumes of the current AudioAssistant at once.
  void Apply() const;
};

} // namespace chipfall
