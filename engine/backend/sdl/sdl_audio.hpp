#pragma once

#include "engine/audio/audio.hpp"

#include <SDL_mixer.h>

#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

// Sound through SDL_mixer. Sources that Play (music) get a reserved channel each, with
// looping; one-shots go to any free channel of the rest, so effects overlap. Clips are
// converted to the device format once and kept while the clip lives.
class SdlAudio : public AudioDevice {
public:
  // Opens the mixer on the default device; when there is none, falls back to SDL's
  // dummy driver (one log line). Null only if even that fails.
  static std::unique_ptr<SdlAudio> Open();
  ~SdlAudio() override;

  void Play(HandleId source, const ClipPtr& clip, float volume, bool loop) override;
  void Stop(HandleId source) override;
  void SetVolume(HandleId source, float volume) override;
  void PlayOneShot(const ClipPtr& clip, float volume) override;

  bool Dummy() const { return dummy_; }
  // Holds every channel where it is (the program is in the background), or lets them go on.
  void Pause(bool paused);

private:
  SdlAudio() = default;
  Mix_Chunk* Chunk(const ClipPtr& clip);
  int ChannelFor(HandleId source);

  struct Converted {
    std::weak_ptr<const AudioClip> clip;
    std::vector<int16_t> samples;
    Mix_Chunk* chunk = nullptr;
  };
  std::unordered_map<const AudioClip*, Converted> chunks_;
  std::unordered_map<uint64_t, int> sourceChannels_;
  std::vector<uint64_t> reserved_; // source key per reserved channel (0 = free)
  int frequency_ = 44100;
  int channels_ = 2;
  bool dummy_ = false;
};

} // namespace engine
