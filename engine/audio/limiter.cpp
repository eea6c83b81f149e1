/*
 * Holds samples back in a ring beside the gain each one needs, so the gain falls before a peak
 * leaves; the ring and the gain carry over from one block to the next.
 */
#include "engine/audio/limiter.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

Limiter::Limiter(float makeupGain, float ceiling, std::size_t lookahead, float release)
    : makeup_(makeupGain), ceiling_(ceiling), release_(release),
      delayed_(std::max<std::size_t>(lookahead, 1), 0.0f), needed_(delayed_.size(), 1.0f) {}

float Limiter::Process(float sample) {
  const float loud = sample * makeup_;
  const float magnitude = std::fabs(loud);
  // Read before the slot is overwritten: it holds the sample from one full ring ago.
  const float out = delayed_[next_];
  const float outNeed = needed_[next_];
  delayed_[next_] = loud;
  needed_[next_] = magnitude > ceiling_ ? ceiling_ / magnitude : 1.0f;
  next_ = (next_ + 1) % delayed_.size();
  // The leaving sample's need counts too, so the output never passes the ceiling.
  const float window = std::min(*std::min_element(needed_.begin(), needed_.end()), outNeed);
  // Falls in one step but rises slowly: at a ceiling of 0.97 a peak of 1.94 needs 0.5, and at
  // 0.0004 per sample the way back to 1 takes 1250 samples.
  gain_ = std::min({1.0f, window, gain_ + release_});
  return out * gain_;
}

void Limiter::Process(float* samples, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i)
    samples[i] = Process(samples[i]);
}

} // namespace engine
