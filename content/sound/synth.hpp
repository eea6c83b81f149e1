#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace chipfall::content::synth {

inline constexpr int kRate = 22050;

enum class Wave { Sine, Triangle, Square, Saw, Bell, Pluck, Noise };

struct Note {
  float start = 0.0f;   // seconds
  float length = 0.1f;  // seconds, before the release
  float freq = 440.0f;  // Hz at the start
  float freqEnd = 0.0f; // Hz at the end of the note (0: no glide)
  float gain = 0.5f;
  Wave wave = Wave::Sine;
  float attack = 0.005f;
  float release = 0.05f;
  float decay = 0.0f;   // exponential decay rate per second (0: none)
  float vibrato = 0.0f; // depth in semitones, at 5 Hz
};

// A mono buffer notes are mixed into. A looping buffer wraps what runs past its end
// back onto its start, so the loop has no seam.
class Buffer {
public:
  explicit Buffer(float seconds, bool loop = false);
  void Add(const Note& note);
  // A soft one-pole low-pass over the whole buffer, for warmth.
  void LowPass(float cutoffHz);
  // Scales so the loudest sample reaches peak.
  void Normalize(float peak);
  std::vector<float> Take() { return std::move(samples_); }
  // Samples the buffer holds (or would hold, made under MeasureOnly).
  size_t Length() const { return length_; }

private:
  size_t length_;
  std::vector<float> samples_;
  bool loop_;
  uint32_t noise_ = 0x12345678u;
};

// Frequency of a MIDI note number (69 = A4 = 440 Hz).
float Midi(float note);

} // namespace chipfall::content::synth
