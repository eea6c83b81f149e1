/*
 * Adds the sounding channels into a float buffer, runs the sum through the limiter and writes
 * 16-bit output. Play and PlayStream give a channel either samples or a stream, and Mix moves it
 * forward block by block. Halting a channel and reaching the end of a single play both reset it to
 * the default Channel, whose null pointers mark it as free.
 */
#include "engine/audio/channel_mixer.hpp"

#include "engine/audio/audio.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

// scale_ maps a 16-bit step to a fraction of full scale with the headroom taken off: at headroom 4
// and volume 1, a sample of 16384 adds 0.125. The headroom is a divisor, so it must not be zero.
ChannelMixer::ChannelMixer(int channels, float headroom, Limiter limiter)
    : channels_(static_cast<size_t>(std::max(0, channels))), scale_(1.0f / (headroom * 32768.0f)),
      limiter_(std::move(limiter)) {}

void ChannelMixer::Play(int channel, const int16_t* samples, size_t count, float volume, bool loop) {
  if (!Valid(channel))
    return;
  Channel& c = channels_[static_cast<size_t>(channel)];
  // Reset before the check, so null or empty samples silence the channel. An empty loop must not
  // get through: MixSamples would spin on it for ever, taking 0 samples a pass.
  c = {};
  if (!samples || count == 0)
    return;
  c.samples = samples;
  c.count = count;
  c.volume = std::clamp(volume, 0.0f, 1.0f);
  c.loop = loop;
}

void ChannelMixer::PlayStream(int channel, AudioStream* stream, size_t count, float volume, bool loop) {
  if (!Valid(channel))
    return;
  Channel& c = channels_[static_cast<size_t>(channel)];
  c = {};
  // A looping stream may have a count of 0, because MixStream ignores the count while looping.
  if (!stream || (count == 0 && !loop))
    return;
  c.stream = stream;
  c.count = count;
  c.volume = std::clamp(volume, 0.0f, 1.0f);
  c.loop = loop;
}

void ChannelMixer::Halt(int channel) {
  if (Valid(channel))
    channels_[static_cast<size_t>(channel)] = {};
}

void ChannelMixer::HaltSamples(const int16_t* samples) {
  if (!samples)
    return;
  for (Channel& c : channels_)
    if (c.samples == samples)
      c = {};
}

// Lasts for the current sound only, as Play and PlayStream set the volume afresh.
void ChannelMixer::SetVolume(int channel, float volume) {
  if (Valid(channel))
    channels_[static_cast<size_t>(channel)].volume = std::clamp(volume, 0.0f, 1.0f);
}

bool ChannelMixer::Playing(int channel) const {
  return Valid(channel) && Sounding(channels_[static_cast<size_t>(channel)]);
}

int ChannelMixer::FreeChannel(int first) const {
  for (int ch = std::max(0, first); ch < Channels(); ++ch)
    if (!Playing(ch))
      return ch;
  return -1;
}

void ChannelMixer::MixSamples(Channel& c, size_t count) {
  const float gain = c.volume * scale_;
  size_t done = 0;
  // One block can take several passes: a 300-sample loop fills a block of 1000 as 300, 300, 300
  // and 100, leaving `at` at 100. When a single play ends, the reset nulls c.samples, which ends
  // this loop too.
  while (done < count && c.samples) {
    const size_t n = std::min(count - done, c.count - c.at);
    const int16_t* from = c.samples + c.at;
    float* to = sum_.data() + done;
    for (size_t i = 0; i < n; ++i)
      to[i] += static_cast<float>(from[i]) * gain;
    done += n;
    c.at += n;
    if (c.at == c.count) {
      if (c.loop)
        c.at = 0;
      else
        c = {};
    }
  }
}

void ChannelMixer::MixStream(Channel& c, size_t count) {
  // Full scale of a stream is 1.0, of a 16-bit sample 32768.
  const float gain = c.volume * scale_ * 32768.0f;
  // A single play reads just what is left: with count 1000 and `at` 900, a block of 512 takes 100
  // samples.
  const size_t n = c.loop ? count : std::min(count, c.count - c.at);
  read_.resize(n);
  c.stream->Read(read_.data(), n);
  for (size_t i = 0; i < n; ++i)
    sum_[i] += read_[i] * gain;
  c.at += n;
  if (!c.loop && c.at == c.count)
    c = {};
}

void ChannelMixer::Mix(int16_t* out, size_t count) {
  sum_.assign(count, 0.0f);
  for (Channel& c : channels_) {
    if (c.samples)
      MixSamples(c, count);
    else if (c.stream)
      MixStream(c, count);
  }
  limiter_.Process(sum_.data(), count);
  // Clamped before scaling, so the rounded value fits int16_t: 1.0 gives 32767 and -1.0 gives
  // -32767.
  for (size_t i = 0; i < count; ++i)
    out[i] = static_cast<int16_t>(std::lround(std::clamp(sum_[i], -1.0f, 1.0f) * 32767.0f));
}

} // namespace engine
