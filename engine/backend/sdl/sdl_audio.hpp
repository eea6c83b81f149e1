#pragma once

#include "engine/audio/audio.hpp"
#include "engine/audio/channel_mixer.hpp"

#include <SDL.h>

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

namespace engine {

// Sound through SDL's audio device, mixed by engine::ChannelMixer in the device's
// callback. Sources that Play (music) get a reserved channel each, with looping;
// one-shots go to any free channel of the rest, so effects overlap.
//
// Clips are converted to the device format once, on a worker thread (which also
// synthesises a clip not yet made), and kept while the clip lives, so neither a
// clip's synthesis nor its conversion ever holds up a frame. Streamed clips (the music)
// are never held: each play reads a stream of its own, converted as it is mixed. A clip asked for before it
// is ready starts once it is (Pump, every frame): music a little late, an effect only
// if it is still fresh. Prepare() converts ahead of any play.
//
// Where there are no threads (a browser), Pump converts the prepared clips a few at a
// time instead, so that the first frame does not wait for all of them, and a clip
// played before its turn is converted at once.
class SdlAudio : public AudioDevice {
public:
  enum class Conversion { Worker, PerFrame };
#ifdef __EMSCRIPTEN__
  static constexpr Conversion kDefaultConversion = Conversion::PerFrame;
#else
  static constexpr Conversion kDefaultConversion = Conversion::Worker;
#endif

  // Opens the default sound device; when there is none, falls back to SDL's
  // dummy driver (one log line). Null only if even that fails.
  static std::unique_ptr<SdlAudio> Open(Conversion conversion = kDefaultConversion);
  ~SdlAudio() override;

  void Play(HandleId source, const ClipPtr& clip, float volume, bool loop) override;
  void Stop(HandleId source) override;
  void SetVolume(HandleId source, float volume) override;
  void PlayOneShot(const ClipPtr& clip, float volume) override;
  void Prepare(const ClipPtr& clip) override;

  // Starts what waited for its clip and is ready now; converts prepared clips for a
  // few milliseconds when there is no worker.
  void Pump();
  // The channels playing now.
  int Playing();

  bool Dummy() const { return dummy_; }
  // Bytes of sound the device holds: converted clips, and the buffers of the streams its
  // channels read.
  size_t HeldBytes();
  // True while prepared clips still wait to be made.
  bool Preparing();
  // Holds every channel where it is (the program is in the background), or lets them go on.
  void Pause(bool paused);
  bool Paused() const;

private:
  SdlAudio() = default;
  struct Converted {
    std::weak_ptr<const AudioClip> clip;
    std::vector<int16_t> samples; // never changed once ready: the mixer reads them
    bool ready = false;           // samples made, or a streamed clip warmed (by the worker)
  };
  // The clip made ready to play; null while it is not (the clip is then queued for the
  // worker). Without a worker it is made ready at once.
  const Converted* Chunk(const ClipPtr& clip);
  // What the worker does for a clip: its samples converted, or for a streamed clip a first
  // stream opened (what it costs once, such as learning its loudness, is paid off the frame).
  std::vector<int16_t> MakeReady(const AudioClip& clip) const;
  int ChannelFor(HandleId source);
  void PlayNow(HandleId source, const AudioClip& clip, const Converted& chunk, float volume, bool loop);
  void PlayOneShotNow(const AudioClip& clip, const Converted& chunk, float volume);
  void PlayOn(int channel, const AudioClip& clip, const Converted& chunk, float volume, bool loop);
  void Work();
  static void Callback(void* self, Uint8* stream, int bytes);

  // Written by the worker (samples, ready) and the main thread, under mutex_.
  std::unordered_map<const AudioClip*, Converted> chunks_;
  std::deque<ClipPtr> queue_; // for the worker, or for Pump without one
  Conversion conversion_ = kDefaultConversion;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool quit_ = false;
  std::thread worker_;

  struct Waiting {
    HandleId source;
    ClipPtr clip;
    float volume = 1.0f;
    bool loop = false;
    bool oneShot = false;
    Uint32 askedAt = 0;
  };
  std::vector<Waiting> waiting_;

  std::unordered_map<uint64_t, int> sourceChannels_;
  std::vector<uint64_t> reserved_; // source key per reserved channel (0 = free)
  int frequency_ = 44100;
  int channels_ = 2;
  bool dummy_ = false;
  SDL_AudioDeviceID device_ = 0;
  // Used by the device's callback; every other use holds the device's lock.
  std::unique_ptr<ChannelMixer> mixer_;
  // The stream each channel reads, when it plays a streamed clip (kept until replaced).
  std::vector<std::unique_ptr<AudioStream>> streams_;
};

} // namespace engine
