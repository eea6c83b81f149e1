#pragma once

#include "engine/scene/component.hpp"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

// Sound read as it is made, mono at its clip's rate, looping for ever: long music that
// is never held whole.
class AudioStream {
public:
  virtual ~AudioStream() = default;
  virtual void Read(float* out, size_t count) = 0;
};

// Sound in memory: mono float samples in [-1, 1].
//
// A clip may be made with its length only and synthesised when its samples are first
// read (Samples()), so a run that plays nothing aloud (headless, the tests) never pays
// for the synthesis, and a window can synthesise in the background. Readers of a shared
// clip go through Samples(); `samples` itself is for the code that fills a clip it has
// just made.
struct AudioClip {
  using Synthesiser = std::function<std::vector<float>()>;

  std::string name;
  int sampleRate = 44100;
  // A deferred clip's stay empty until Samples() makes them (the one write to a shared
  // clip, made once under a lock).
  mutable std::vector<float> samples;

  AudioClip() = default;
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  // A clip of `length` samples that the synthesiser makes on first reading (anything
  // of another length is cut or padded with silence; no synthesiser: silence).
  static std::shared_ptr<AudioClip> CreateDeferred(std::string name, int sampleRate, size_t length,
                                                   Synthesiser synthesise);

  // A looping clip a device plays through streams of its own (OpenStream), so that it
  // never holds the clip whole; its samples (one loop, read from a new stream) are still
  // there for a reader that asks.
  using StreamOpener = std::function<std::unique_ptr<AudioStream>()>;
  static std::shared_ptr<AudioClip> CreateStreamed(std::string name, int sampleRate, size_t length,
                                                   StreamOpener open);
  bool Streamed() const { return static_cast<bool>(open_); }
  // A new stream from the clip's start; null for a clip that is not streamed.
  std::unique_ptr<AudioStream> OpenStream() const { return open_ ? open_() : nullptr; }

  // The samples, synthesised now if this is their first reading. Safe from any thread;
  // a second reader waits for the first one's synthesis.
  const std::vector<float>& Samples() const;
  // The samples in a vector of the caller's own. A deferred clip not read yet is
  // synthesised for this caller alone and keeps nothing, so a device that converts the
  // samples to its own format holds them once, not twice.
  std::vector<float> SamplesOnce() const;
  // False while a deferred clip has not been synthesised yet.
  bool Ready() const { return !deferred_ || ready_.load(std::memory_order_acquire); }
  size_t Length() const { return deferred_ ? length_ : samples.size(); }
  float Duration() const { return sampleRate > 0 ? static_cast<float>(Length()) / sampleRate : 0.0f; }

private:
  std::vector<float> Synthesised() const;

  bool deferred_ = false;
  size_t length_ = 0;
  Synthesiser synthesise_;
  StreamOpener open_;
  mutable std::once_flag once_;
  mutable std::atomic<bool> ready_{false};
};
using ClipPtr = std::shared_ptr<const AudioClip>;

// What a backend does with sound. The headless runtime has none.
class AudioDevice {
public:
  virtual ~AudioDevice() = default;
  virtual void Play(HandleId source, const ClipPtr& clip, float volume, bool loop) = 0;
  virtual void Stop(HandleId source) = 0;
  virtual void SetVolume(HandleId source, float volume) = 0;
  virtual void PlayOneShot(const ClipPtr& clip, float volume) = 0;
  // A hint that the clip will be played: a device may make it ready now, off the frame.
  virtual void Prepare(const ClipPtr& clip) { (void)clip; }
};

struct PlayRecord {
  std::string clip;
  long frame = 0;
  bool oneShot = false;
  bool loop = false;
  float volume = 1.0f;
};

// The audio model: records every sound played (tests and the scenario runner read it)
// and forwards to the device when there is one.
class AudioOutput {
public:
  void SetDevice(AudioDevice* device) { device_ = device; }
  AudioDevice* Device() const { return device_; }
  const std::vector<PlayRecord>& Played() const { return played_; }
  void ClearRecord() { played_.clear(); }
  void Record(PlayRecord record) { played_.push_back(std::move(record)); }

private:
  AudioDevice* device_ = nullptr;
  std::vector<PlayRecord> played_;
};

// A sound source on a scene object: one clip played (optionally looping) plus any number
// of overlapping one-shots.
class AudioSource : public ComponentOf<AudioSource> {
public:
  ClipPtr clip;
  bool loop = false;

  float Volume() const { return volume_; }
  void SetVolume(float volume);
  void Play();
  void Stop();
  void PlayOneShot(const ClipPtr& oneShot, float volumeScale = 1.0f);
  bool IsPlaying() const;

protected:
  void OnDisable() override { Stop(); }

private:
  float volume_ = 1.0f;
  bool playing_ = false;
  double startedAt_ = 0.0;
};

} // namespace engine
