#pragma once

#include <cstdint>

namespace engine {

// One seeded source for the whole game, so that a run with a seed is reproducible.
// The mapping from raw bits to ranges is our own (not <random>'s distributions), so the
// same seed gives the same numbers with every standard library.
class Random {
public:
  explicit Random(uint64_t seed = 1) { Seed(seed); }

  void Seed(uint64_t seed);

  // Uniform integer in [a, b); returns a when b <= a.
  int Range(int a, int b);
  // Uniform float in [0, 1], both ends included.
  float Value();
  // Uniform float in [a, b], both ends included.
  float Range(float a, float b);

  uint32_t NextU32();

private:
  uint64_t state_[2] = {};
};

} // namespace engine
