#pragma once

#include <cstddef>
#include <vector>

namespace engine {

// The last stage of the mix: the voices are mixed with headroom (each scaled down by
// 1 / makeupGain, so that many loud ones at once never reach full scale in the mixer),
// and this brings the sum back up by makeupGain while keeping every output sample under
// the ceiling. It looks `lookahead` samples ahead: the gain is at most the smallest that
// any sample in that window needs, so it is already down when a peak arrives, and it
// recovers by `release` per sample. The output is the input delayed by `lookahead`.
class Limiter {
public:
  explicit Limiter(float makeupGain, float ceiling = 0.97f, std::size_t lookahead = 48,
                   float release = 0.0004f);

  float Process(float sample);
  // In place, for a block.
  void Process(float* samples, std::size_t count);

private:
  float makeup_;
  float ceiling_;
  float release_;
  float gain_ = 1.0f;
  std::vector<float> delayed_; // the window, as a ring
  std::vector<float> needed_;  // the gain each sample of the window needs
  std::size_t next_ = 0;
};

} // namespace engine
