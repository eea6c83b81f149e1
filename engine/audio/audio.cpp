/*
 * Makes clip samples on demand and turns a source's calls into play records and device commands. A
 * deferred or streamed clip carries a fixed length and a function; Samples() runs that function
 * once under once_ and publishes the result through ready_. AudioSource writes each play to the
 * runtime's AudioOutput first and calls the device only if one is set, so the record is the same
 * with or without sound.
 */
#include "engine/audio/audio.hpp"

#include "engine/runtime.hpp"

namespace engine {

std::shared_ptr<AudioClip> AudioClip::CreateDeferred(std::string name, int sampleRate, size_t length,
                                                     Synthesiser synthesise) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  clip->sampleRate = sampleRate;
  clip->deferred_ = true;
  clip->length_ = length;
  clip->synthesise_ = std::move(synthesise);
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::CreateStreamed(std::string name, int sampleRate, size_t length,
                                                     StreamOpener open) {
  // The synthesiser captures its own copy of `open`, so the original can still be moved into open_
  // below.
  auto clip = CreateDeferred(std::move(name), sampleRate, length, [open, length] {
    std::vector<float> loop(length);
    if (open)
      if (const std::unique_ptr<AudioStream> stream = open())
        stream->Read(loop.data(), loop.size());
    return loop;
  });
  clip->open_ = std::move(open);
  return clip;
}

std::vector<float> AudioClip::Synthesised() const {
  std::vector<float> made = synthesise_ ? synthesise_() : std::vector<float>{};
  made.resize(length_, 0.0f);
  return made;
}

std::vector<float> AudioClip::SamplesOnce() const {
  // Pairs with the release store in Samples(): once the flag reads true, the vector is fully
  // written.
  if (!deferred_ || ready_.load(std::memory_order_acquire))
    return samples;
  return Synthesised();
}

const std::vector<float>& AudioClip::Samples() const {
  if (!deferred_ || ready_.load(std::memory_order_acquire))
    return samples;
  std::call_once(once_, [this] {
    samples = Synthesised();
    // Set last, since readers that see it true skip once_ and read `samples` without waiting.
    ready_.store(true, std::memory_order_release);
  });
  return samples;
}

void AudioSource::SetVolume(float volume) {
  volume = Clamp01(volume);
  if (volume == volume_)
    return;
  volume_ = volume;
  if (playing_)
    if (AudioDevice* device = TheAudio().Device())
      device->SetVolume(Id(), volume_);
}

void AudioSource::Play() {
  if (!clip)
    return;
  auto& rt = Runtime::Current();
  playing_ = true;
  startedAt_ = rt.time.unscaledTime;
  rt.audio.Record({clip->name, rt.time.frameCount, false, loop, volume_});
  if (AudioDevice* device = rt.audio.Device())
    device->Play(Id(), clip, volume_, loop);
}

void AudioSource::Stop() {
  if (!playing_)
    return;
  playing_ = false;
  if (AudioDevice* device = TheAudio().Device())
    device->Stop(Id());
}

void AudioSource::PlayOneShot(const ClipPtr& oneShot, float volumeScale) {
  if (!oneShot)
    return;
  auto& rt = Runtime::Current();
  // With volume_ 0.5 and a scale of 3 the product 1.5 is cut to 1.
  const float volume = Clamp01(volume_ * volumeScale);
  rt.audio.Record({oneShot->name, rt.time.frameCount, true, false, volume});
  if (AudioDevice* device = rt.audio.Device())
    device->PlayOneShot(oneShot, volume);
}

// Worked out from the clock, not asked of the device: 22050 samples at 44100 Hz count as playing
// for 0.5 s. playing_ itself stays true after the clip runs out, until Stop().
bool AudioSource::IsPlaying() const {
  if (!playing_ || !clip)
    return false;
  return loop || TheTime().unscaledTime - startedAt_ < clip->Duration();
}

} // namespace engine
