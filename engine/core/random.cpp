#include "engine/core/random.hpp"

namespace engine {

namespace {
uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
} // namespace

void Random::Seed(uint64_t seed) {
  uint64_t s = seed;
  state_[0] = SplitMix(s);
  state_[1] = SplitMix(s);
  if (state_[0] == 0 && state_[1] == 0)
    state_[1] = 1;
}

// xoroshiro128+ upper bits: fast, small state, good enough for a game.
uint32_t Random::NextU32() {
  const uint64_t s0 = state_[0];
  uint64_t s1 = state_[1];
  const uint64_t result = s0 + s1;
  s1 ^= s0;
  state_[0] = Rotl(s0, 24) ^ s1 ^ (s1 << 16);
  state_[1] = Rotl(s1, 37);
  return static_cast<uint32_t>(result >> 32);
}

int Random::Range(int a, int b) {
  if (b <= a)
    return a;
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
  // Lemire's multiply-shift with rejection: unbiased and portable.
  uint64_t m = static_cast<uint64_t>(NextU32()) * span;
  uint32_t low = static_cast<uint32_t>(m);
  if (low < span) {
    const uint32_t threshold = static_cast<uint32_t>((0x100000000ull - span) % span);
    while (low < threshold) {
      m = static_cast<uint64_t>(NextU32()) * span;
      low = static_cast<uint32_t>(m);
    }
  }
  return static_cast<int>(a + static_cast<int64_t>(m >> 32));
}

float Random::Value() {
  // 24 bits over 2^24 - 1 steps, so both 0 and 1 can come out.
  return static_cast<float>(NextU32() >> 8) / 16777215.0f;
}

float Random::Range(float a, float b) { return a + (b - a) * Value(); }

} // namespace engine
