#pragma once

#include "engine/core/math.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite.hpp"

#include <vector>

namespace engine {

struct Particle {
  Vec2 position; // world
  Vec2 velocity;
  float age = 0.0f;
  float lifetime = 1.0f;
  float size = 0.1f; // world units, at birth
  float rotation = 0.0f;
  float spin = 0.0f; // degrees per second
};

// A simple emitter simulated in world space on the engine clock, with every random draw
// taken from engine::TheRandom(), so a seeded run (headless or windowed) is the same.
// On Play it emits burstCount particles at once, then rateOverTime per second while it
// plays; it plays for duration seconds, or forever when looping.
class ParticleSystem : public ComponentOf<ParticleSystem, Renderer> {
public:
  float duration = 1.0f;
  bool looping = false;
  bool playOnAwake = true;
  bool useUnscaledTime = false;
  int burstCount = 12;
  float rateOverTime = 0.0f;
  int maxParticles = 500;

  float startLifetimeMin = 0.4f;
  float startLifetimeMax = 0.8f;
  float startSpeedMin = 1.0f;
  float startSpeedMax = 2.5f;
  float startSizeMin = 0.08f;
  float startSizeMax = 0.16f;
  float spinMax = 180.0f;     // degrees per second, either way
  float shapeRadius = 0.0f;   // births are spread over a disc of this radius
  float gravity = 0.0f;       // world units per second², pulling down
  float drag = 0.0f;          // share of speed lost per second
  Color startColor;           // colour over life: startColor at birth ...
  Color endColor{1, 1, 1, 0}; // ... endColor at death
  float endSizeMultiplier = 1.0f;
  SpritePtr sprite; // none: a soft round dot

  void Play();
  void Stop(bool clear = false);
  void Clear() { particles_.clear(); }
  void Emit(int count);
  // Advances the particles and the emission by dt seconds (the every-frame step does).
  void Simulate(float dt);

  bool IsPlaying() const { return playing_; }
  // Playing, or particles still alive.
  bool IsAlive() const { return playing_ || !particles_.empty(); }
  const std::vector<Particle>& Particles() const { return particles_; }
  float StartLifetime() const { return startLifetimeMax; }
  Color ColorAt(const Particle& p) const;
  float SizeAt(const Particle& p) const;

  // The dot used when no sprite is set.
  static const SpritePtr& DefaultSprite();

protected:
  void OnEnable() override {
    if (playOnAwake)
      Play();
  }
  void OnUpdate() override;

private:
  std::vector<Particle> particles_;
  float elapsed_ = 0.0f;
  float emitDebt_ = 0.0f;
  bool playing_ = false;
};

} // namespace engine
