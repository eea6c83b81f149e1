#pragma once

#include "engine/scene/component.hpp"

#include <memory>
#include <string>
#include <vector>

namespace engine {

// Sound in memory: mono float samples in [-1, 1].
struct AudioClip {
  std::string name;
  int sampleRate = 44100;
  std::vector<float> samples;
  float Duration() const { return sampleRate > 0 ? static_cast<float>(samples.size()) / sampleRate : 0.0f; }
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
