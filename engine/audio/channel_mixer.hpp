#pragma once

#include "engine/audio/limiter.hpp"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class AudioStream;

// The sound device's mix: a fixed number of channels, each playing 16-bit samples
// (already at the device's rate and channel count) at its own volume, once or looping.
// Every channel is scaled down by 1 / headroom, so a chain of blasts never reaches full
// scale in the sum, and the Limiter brings the sum back up without letting it clip.
// Not safe across threads by itself: the device's callback mixes while its owner
// holds the device's lock for every other call.
class ChannelMixer {
public:
  ChannelMixer(int channels, float headroom, Limiter limiter);

  int Channels() const { return static_cast<int>(channels_.size()); }
  // Starts the samples on the channel, in place of what it played; they must stay where
  // they are until the channel stops or is halted.
  void Play(int channel, const int16_t* samples, size_t count, float volume, bool loop);
  // Starts a stream (already at the device's rate and channel count) on the channel; it
  // must live until the channel stops or is halted. Once, it ends after `count` samples;
  // looping, it plays until halted.
  void PlayStream(int channel, AudioStream* stream, size_t count, float volume, bool loop);
  void Halt(int channel);
  // Halts every channel playing those samples (they are about to be freed).
  void HaltSamples(const int16_t* samples);
  void SetVolume(int channel, float volume);
  bool Playing(int channel) const;
  // The first channel from `first` on that plays nothing; -1 when all of them play.
  int FreeChannel(int first) const;

  // The next `count` samples of the mix.
  void Mix(int16_t* out, size_t count);

private:
  struct Channel {
    const int16_t* samples = nullptr; // null (and no stream): silent
    AudioStream* stream = nullptr;
    size_t count = 0;
    size_t at = 0;
    float volume = 1.0f;
    bool loop = false;
  };
  bool Valid(int channel) const { return channel >= 0 && channel < Channels(); }
  static bool Sounding(const Channel& c) { return c.samples || c.stream; }
  void MixSamples(Channel& c, size_t count);
  void MixStream(Channel& c, size_t count);

  std::vector<Channel> channels_;
  float scale_; // 1 / headroom, per 16-bit step
  Limiter limiter_;
  std::vector<float> sum_;
  std::vector<float> read_; // a stream's samples, before they join the sum
};

} // namespace engine
