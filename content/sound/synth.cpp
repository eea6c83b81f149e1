#include "content/sound/synth.hpp"

#include "content/measure_only.hpp"

#include <algorithm>
#include <cmath>

namespace chipfall::content::synth {

namespace {
constexpr float kTwoPi = 6.28318530718f;
}

float Midi(float note) { return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f); }

Buffer::Buffer(float seconds, bool loop)
    : length_(static_cast<size_t>(std::max(0.0f, seconds) * kRate)),
      samples_(MeasureOnly::Active() ? 0 : length_, 0.0f), loop_(loop) {}

void Buffer::Add(const Note& n) {
  if (samples_.empty())
    return;
  const int total = static_cast<int>((n.length + n.release) * kRate);
  const int first = static_cast<int>(n.start * kRate);
  const float dt = 1.0f / kRate;
  float phase = 0.0f;
  float phase2 = 0.0f;
  const int size = static_cast<int>(samples_.size());
  for (int i = 0; i < total; ++i) {
    int at = first + i;
    if (at >= size) {
      if (!loop_)
        break;
      at %= size;
    }
    const float t = i * dt;
    float env = t < n.attack ? t / n.attack : 1.0f;
    if (t > n.length)
      env *= std::max(0.0f, 1.0f - (t - n.length) / std::max(n.release, 1e-4f));
    if (n.decay > 0.0f)
      env *= std::exp(-n.decay * t);
    float f = n.freq;
    if (n.freqEnd > 0.0f)
      f = n.freq * std::pow(n.freqEnd / n.freq, std::min(1.0f, t / std::max(n.length, 1e-4f)));
    if (n.vibrato > 0.0f)
      f *= std::pow(2.0f, n.vibrato / 12.0f * std::sin(kTwoPi * 5.0f * t));
    phase += f * dt;
    phase -= std::floor(phase);
    float v = 0.0f;
    switch (n.wave) {
    case Wave::Sine:
      v = std::sin(kTwoPi * phase);
      break;
    case Wave::Triangle:
      v = 4.0f * std::fabs(phase - 0.5f) - 1.0f;
      break;
    case Wave::Square: // a softened square: three odd harmonics
      v = 0.8f * (std::sin(kTwoPi * phase) + std::sin(3 * kTwoPi * phase) / 3.0f +
                  std::sin(5 * kTwoPi * phase) / 5.0f);
      break;
    case Wave::Saw:
      v = 0.6f * (std::sin(kTwoPi * phase) + std::sin(2 * kTwoPi * phase) / 2.0f +
                  std::sin(3 * kTwoPi * phase) / 3.0f + std::sin(4 * kTwoPi * phase) / 4.0f);
      break;
    case Wave::Bell:
      phase2 += f * 2.76f * dt;
      phase2 -= std::floor(phase2);
      v = std::sin(kTwoPi * phase) + 0.4f * std::exp(-6.0f * t) * std::sin(kTwoPi * phase2);
      break;
    case Wave::Pluck:
      v = std::sin(kTwoPi * phase) + 0.3f * std::exp(-8.0f * t) * std::sin(2 * kTwoPi * phase);
      break;
    case Wave::Noise:
      noise_ = noise_ * 1664525u + 1013904223u;
      v = static_cast<float>(noise_ >> 8) / 8388608.0f - 1.0f;
      break;
    }
    samples_[static_cast<size_t>(at)] += v * env * n.gain;
  }
}

void Buffer::LowPass(float cutoffHz) {
  const float a = 1.0f - std::exp(-kTwoPi * cutoffHz / kRate);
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
  if (m <= 0.0f)
    return;
  const float k = peak / m;
  for (float& s : samples_)
    s *= k;
}

} // namespace chipfall::content::synth
