/*
 * Turns Note descriptions into samples. Voice computes one note sample by sample, and both mixers
 * are built on it: Buffer adds whole notes into stored samples, while Track::Reader keeps a list
 * of sounding voices and sums them as playback asks. A Voice stores only its progress, so its
 * caller must pass the same Note on each call.
 */
#include "content/sound/synth.hpp"

#include "content/measure_only.hpp"

#include <algorithm>
#include <cmath>

namespace chipfall::content::synth {

namespace {
constexpr float kTwoPi = 6.28318530718f;

// Gives the share of the gap to the input that the filter closes per sample: about 0.23 at 900 Hz.
float Smoothing(float cutoffHz) { return 1.0f - std::exp(-kTwoPi * cutoffHz / kRate); }
} // namespace

float Midi(float note) { return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f); }

// Under MeasureOnly the length is still worked out but no samples are allocated, and Add returns
// early on the empty buffer.
Buffer::Buffer(float seconds, bool loop)
    : length_(static_cast<size_t>(std::max(0.0f, seconds) * kRate)),
      samples_(MeasureOnly::Active() ? 0 : length_, 0.0f), loop_(loop) {}

Voice::Voice(const Note& note) : total_(static_cast<int>((note.length + note.release) * kRate)) {}

float Voice::Next(const Note& n, uint32_t& noise) {
  const float dt = 1.0f / kRate;
  const float t = i_ * dt;
  ++i_;
  float env = t < n.attack ? t / n.attack : 1.0f;
  if (t > n.length)
    env *= std::max(0.0f, 1.0f - (t - n.length) / std::max(n.release, 1e-4f));
  if (n.decay > 0.0f)
    env *= std::exp(-n.decay * t);
  float f = n.freq;
  // The glide is even in pitch, not in Hz: from MIDI 84 to 72 it passes 78 halfway. It arrives at
  // the note's length and holds through the release.
  if (n.freqEnd > 0.0f)
    f = n.freq * std::pow(n.freqEnd / n.freq, std::min(1.0f, t / std::max(n.length, 1e-4f)));
  if (n.vibrato > 0.0f)
    f *= std::pow(2.0f, n.vibrato / 12.0f * std::sin(kTwoPi * 5.0f * t));
  // Adding up the phase keeps the wave continuous while f changes; dropping whole turns keeps the
  // float precise.
  phase_ += f * dt;
  phase_ -= std::floor(phase_);
  float v = 0.0f;
  switch (n.wave) {
  case Wave::Sine:
    v = std::sin(kTwoPi * phase_);
    break;
  case Wave::Triangle:
    v = 4.0f * std::fabs(phase_ - 0.5f) - 1.0f;
    break;
  case Wave::Square: // a softened square: three odd harmonics
    v = 0.8f * (std::sin(kTwoPi * phase_) + std::sin(3 * kTwoPi * phase_) / 3.0f +
                std::sin(5 * kTwoPi * phase_) / 5.0f);
    break;
  case Wave::Saw:
    v = 0.6f * (std::sin(kTwoPi * phase_) + std::sin(2 * kTwoPi * phase_) / 2.0f +
                std::sin(3 * kTwoPi * phase_) / 3.0f + std::sin(4 * kTwoPi * phase_) / 4.0f);
    break;
  case Wave::Bell:
    // 2.76 is not a whole multiple, so this partial needs its own phase: derived from phase_, it
    // would jump at each wrap.
    phase2_ += f * 2.76f * dt;
    phase2_ -= std::floor(phase2_);
    v = std::sin(kTwoPi * phase_) + 0.4f * std::exp(-6.0f * t) * std::sin(kTwoPi * phase2_);
    break;
  case Wave::Pluck:
    v = std::sin(kTwoPi * phase_) + 0.3f * std::exp(-8.0f * t) * std::sin(2 * kTwoPi * phase_);
    break;
  case Wave::Noise:
    noise = noise * 1664525u + 1013904223u;
    // The upper 24 bits, divided by 2^23, give a value from -1 to just under 1.
    v = static_cast<float>(noise >> 8) / 8388608.0f - 1.0f;
    break;
  }
  return v * env * n.gain;
}

void Buffer::Add(const Note& n) {
  if (samples_.empty())
    return;
  Voice voice(n);
  const int first = static_cast<int>(n.start * kRate);
  const int size = static_cast<int>(samples_.size());
  for (int i = 0; i < voice.Total(); ++i) {
    int at = first + i;
    if (at >= size) {
      if (!loop_)
        break;
      at %= size;
    }
    samples_[static_cast<size_t>(at)] += voice.Next(n, noise_);
  }
}

void Buffer::LowPass(float cutoffHz) {
  const float a = Smoothing(cutoffHz);
  float y = loop_ && !samples_.empty() ? samples_.back() : 0.0f;
  for (float& s : samples_) {
    y += a * (s - y);
    s = y;
  }
}

void Buffer::Normalize(float peak) {
  float m = 0.0f;
  for (float s : samples_)
    m = std::max(m, std::fabs(s));
  // A silent or empty buffer has no peak to divide by.
  if (m <= 0.0f)
    return;
  const float k = peak / m;
  for (float& s : samples_)
    s *= k;
}

Track::Track(float seconds, std::vector<Note> notes, float cutoffHz, float peak)
    : length_(static_cast<size_t>(std::max(0.0f, seconds) * kRate)), smoothing_(Smoothing(cutoffHz)),
      peak_(peak) {
  std::vector<std::pair<size_t, Note>> ordered;
  for (const Note& n : notes) {
    const auto first = static_cast<size_t>(std::max(0, static_cast<int>(n.start * kRate)));
    ordered.emplace_back(length_ > 0 ? first % length_ : 0, n);
  }
  // first_ must ascend, because the reader starts notes by walking it once per loop.
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& [first, note] : ordered) {
    first_.push_back(first);
    notes_.push_back(note);
  }
}

float Track::Gain() const {
  Reader reader(*this, 1.0f);
  std::vector<float> block(4096);
  float loudest = 0.0f;
  for (size_t done = 0; done < length_; done += block.size()) {
    const size_t n = std::min(block.size(), length_ - done);
    reader.Read(block.data(), n);
    for (size_t i = 0; i < n; ++i)
      loudest = std::max(loudest, std::fabs(block[i]));
  }
  return loudest > 0.0f ? peak_ / loudest : 1.0f;
}

// Keeps a reference, so the track must outlive the reader.
Track::Reader::Reader(const Track& track, float gain) : track_(track), gain_(gain) {}

void Track::Reader::Read(float* out, size_t count) {
  if (track_.length_ == 0) {
    std::fill(out, out + count, 0.0f);
    return;
  }
  for (size_t k = 0; k < count; ++k) {
    while (next_ < track_.notes_.size() && track_.first_[next_] <= at_) {
      playing_.push_back({next_, Voice(track_.notes_[next_])});
      ++next_;
    }
    float sum = 0.0f;
    for (Playing& p : playing_)
      sum += p.voice.Next(track_.notes_[p.note], noise_);
    std::erase_if(playing_, [](const Playing& p) { return p.voice.Done(); });
    filtered_ += track_.smoothing_ * (sum - filtered_);
    out[k] = filtered_ * gain_;
    // Only the position and next note go back to the start; sounding voices and the filter state
    // carry over, so tails cross the seam without a click.
    if (++at_ == track_.length_) {
      at_ = 0;
      next_ = 0;
    }
  }
}

} // namespace chipfall::content::synth
