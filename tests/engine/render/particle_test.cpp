/*
 * Checks that particles are reproducible from the Runtime's seed, that a burst moves, fades and
 * dies on time, and that a stopped clock holds it still. Systems with a custom burst are stopped
 * first and started again with Play once their settings are in place.
 */
#include "engine/render/particle_system.hpp"
#include "engine/runtime.hpp"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Returns a copy, because the system that holds the particles dies with the local Runtime.
std::vector<Particle> RunBurst(uint64_t seed, int frames) {
  Runtime rt(seed);
  auto* o = rt.scene.CreateObject("Sparks");
  o->SetPosition({1.0f, 2.0f, 0.0f});
  auto* ps = o->AddComponent<ParticleSystem>();
  ps->Stop(true); // it started when it was added
  ps->burstCount = 20;
  ps->rateOverTime = 30.0f;
  ps->gravity = 4.0f;
  ps->Play();
  for (int i = 0; i < frames; ++i)
    rt.Step();
  return ps->Particles();
}

TEST(ParticleSystem, SameSeedSameParticlesOtherSeedOthers) {
  const auto a = RunBurst(7, 12);
  const auto b = RunBurst(7, 12);
  const auto c = RunBurst(8, 12);
  ASSERT_EQ(a.size(), b.size());
  ASSERT_FALSE(a.empty());
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].position, b[i].position);
    EXPECT_EQ(a[i].lifetime, b[i].lifetime);
  }
  // A different count is already a difference; the loop then does not run, so c is indexed only
  // when both sizes match.
  bool differs = a.size() != c.size();
  for (size_t i = 0; !differs && i < a.size(); ++i)
    differs = !(a[i].position == c[i].position);
  EXPECT_TRUE(differs);
}

TEST(ParticleSystem, BurstFallsFadesAndDies) {
  Runtime rt;
  auto* o = rt.scene.CreateObject("Sparks");
  auto* ps = o->AddComponent<ParticleSystem>();
  ps->Stop(true); // it started when it was added
  ps->burstCount = 5;
  ps->startSpeedMin = ps->startSpeedMax = 0.0f;
  ps->startLifetimeMin = ps->startLifetimeMax = 0.5f;
  ps->gravity = 10.0f;
  ps->startColor = {1, 0, 0, 1};
  ps->endColor = {1, 0, 0, 0};
  ps->duration = 0.2f;
  ps->Play();
  EXPECT_EQ(ps->Particles().size(), 5u);
  // 0.25 s is past the duration of 0.2 but only half of the 0.5 s lifetime, so alpha is halfway
  // from 1 to 0. The next step brings the age to 0.55 and the particles die.
  rt.Step(0.25f);
  ASSERT_EQ(ps->Particles().size(), 5u);
  EXPECT_LT(ps->Particles()[0].position.y, 0.0f);
  EXPECT_NEAR(ps->ColorAt(ps->Particles()[0]).a, 0.5f, 1e-4f);
  EXPECT_FALSE(ps->IsPlaying()); // its duration is over
  EXPECT_TRUE(ps->IsAlive());
  rt.Step(0.3f);
  EXPECT_TRUE(ps->Particles().empty());
  EXPECT_FALSE(ps->IsAlive());
}

TEST(ParticleSystem, PausedClockFreezesScaledSystems) {
  Runtime rt;
  auto* ps = rt.scene.CreateObject("Sparks")->AddComponent<ParticleSystem>();
  ps->startLifetimeMin = ps->startLifetimeMax = 0.1f;
  ps->Play();
  rt.time.timeScale = 0.0f;
  // 30 frames of 1/60 s make 0.5 s, five times the lifetime, so only the stopped clock can keep
  // the particles.
  for (int i = 0; i < 30; ++i)
    rt.Step();
  EXPECT_FALSE(ps->Particles().empty());
}

} // namespace
