#include "game/ui/play_seed.hpp"

#include "engine/runtime_local.hpp"

#include <chrono>
#include <random>
#include <string>

namespace chipfall {

namespace {

struct Policy {
  PlaySeedPolicy policy = PlaySeedPolicy::Untouched;
  uint64_t fixedSeed = 1;
  std::vector<uint64_t> list;
  size_t next = 0;
  std::vector<uint64_t> given;
};

engine::RuntimeLocal<Policy> policy;

// The OS's entropy, mixed with the clock in case a platform's random_device is fixed.
uint64_t FreshSeed() {
  std::random_device device;
  const uint64_t bits = (uint64_t{device()} << 32) ^ device();
  const auto ticks = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  return bits ^ (ticks * 0x9E3779B97F4A7C15ull);
}

} // namespace

void SetPlaySeedPolicy(PlaySeedPolicy p, uint64_t fixedSeed) { *policy = {p, fixedSeed, {}, 0, {}}; }

void SetPlaySeedList(std::vector<uint64_t> seeds) {
  *policy = {PlaySeedPolicy::Listed, 1, std::move(seeds), 0, {}};
}

const std::vector<uint64_t>& PlaySeedsGiven() { return policy->given; }

std::optional<uint64_t> SeedThePlay(engine::Random& random, engine::Log& log) {
  Policy& p = *policy;
  if (p.policy == PlaySeedPolicy::Untouched ||
      (p.policy == PlaySeedPolicy::Listed && p.next >= p.list.size()))
    return std::nullopt;
  uint64_t seed = p.fixedSeed;
  if (p.policy == PlaySeedPolicy::Fresh)
    seed = FreshSeed();
  else if (p.policy == PlaySeedPolicy::Listed)
    seed = p.list[p.next++];
  p.given.push_back(seed);
  random.Seed(seed);
  log.Info("seed of this play: " + std::to_string(seed));
  return seed;
}

} // namespace chipfall
