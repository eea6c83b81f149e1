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

// One note being played, sample after sample: the envelope, the glide and the phases it
// has reached. The noise source is the caller's, so notes mixed together share one.
class Voice {
public:
  explicit Voice(const Note& note);
  // Samples the note lasts, its release included.
  int Total() const { return total_; }
  bool Done() const { return i_ >= total_; }
  // The note's next sample, at its gain.
  float Next(const Note& note, uint32_t& noise);

private:
  int total_;
  int i_ = 0;
  float phase_ = 0.0f;
  float phase2_ = 0.0f;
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

// A looping piece made as it is played, block by block, so that it is never held whole:
// the same notes, filter and loudness a looping Buffer would give, except that the first
// pass starts from silence instead of with the tails of an earlier pass. Its loudness
// comes from a pass over one loop, made once when it is first needed.
class Track {
public:
  Track(float seconds, std::vector<Note> notes, float cutoffHz, float peak);
  // Samples in one loop.
  size_t Length() const { return length_; }
  // The scale that brings the loudest sample of a loop to the peak asked for.
  float Gain() const;

  // A reader of the track from its start, looping for ever.
  class Reader {
  public:
    explicit Reader(const Track& track, float gain);
    void Read(float* out, size_t count);

  private:
    struct Playing {
      size_t note;
      Voice voice;
    };
    const Track& track_;
    float gain_;
    size_t at_ = 0;   // position in the loop
    size_t next_ = 0; // the next note to start, in order of start
    std::vector<Playing> playing_;
    float filtered_ = 0.0f;
    uint32_t noise_ = 0x12345678u;
  };

private:
  size_t length_;
  std::vector<Note> notes_;   // in order of their first sample
  std::vector<size_t> first_; // each note's first sample, within the loop
  float smoothing_;           // the one-pole low-pass's coefficient
  float peak_;
};

// Frequency of a MIDI note number (69 = A4 = 440 Hz).
float Midi(float note);

} // namespace chipfall::content::synth
