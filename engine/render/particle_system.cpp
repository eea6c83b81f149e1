/*
 * Spawns, moves and ages particles held in one vector. Play restarts the clock and fires the
 * burst; Simulate then moves and culls the living before it emits, so newborns first move in the
 * following step. ColorAt and SizeAt work out the look from age over lifetime on demand.
 */
#include "engine/render/particle_system.hpp"

#include "engine/runtime.hpp"

#include <algorithm>

namespace engine {

void ParticleSystem::Play() {
  playing_ = true;
  // Particles from an earlier run stay alive and still count towards maxParticles.
  elapsed_ = 0.0f;
  emitDebt_ = 0.0f;
  Emit(burstCount);
}

void ParticleSystem::Stop(bool clear) {
  playing_ = false;
  if (clear)
    particles_.clear();
}

void ParticleSystem::Emit(int count) {
  Random& random = TheRandom();
  const Vec3 origin = Object().Position();
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
    Particle p;
    const float angle = random.Range(0.0f, 360.0f) * kDegToRad;
    const float speed = random.Range(startSpeedMin, startSpeedMax);
    // The square root spreads births evenly by area: a draw of 0.25 lands at half the radius. A
    // zero radius skips the draw, which shifts the later values of a seeded run.
    const float r = shapeRadius > 0.0f ? shapeRadius * std::sqrt(random.Value()) : 0.0f;
    p.position = {origin.x + std::cos(angle) * r, origin.y + std::sin(angle) * r};
    p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
    // The floor keeps age / lifetime finite.
    p.lifetime = std::max(1e-3f, random.Range(startLifetimeMin, startLifetimeMax));
    p.size = random.Range(startSizeMin, startSizeMax);
    p.rotation = random.Range(0.0f, 360.0f);
    p.spin = random.Range(-spinMax, spinMax);
    particles_.push_back(p);
  }
}

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0.0f)
    return;
  // Clamped so that a long step stops a particle instead of reversing it.
  const float keep = std::max(0.0f, 1.0f - drag * dt);
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity.y -= gravity * dt;
    p.velocity = p.velocity * keep;
    p.position = p.position + p.velocity * dt;
    p.rotation += p.spin * dt;
  }
  particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                  [](const Particle& p) { return p.age >= p.lifetime; }),
                   particles_.end());
  if (!playing_)
    return;
  elapsed_ += dt;
  // The step that reaches the duration emits nothing more.
  if (!looping && elapsed_ >= duration) {
    playing_ = false;
    return;
  }
  if (rateOverTime > 0.0f) {
    // The fraction carries over: at rate 10 and dt 0.016 the debt grows by 0.16, so the seventh
    // step reaches 1.12, emits one and keeps 0.12.
    emitDebt_ += rateOverTime * dt;
    const int n = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(n);
    Emit(n);
  }
}

void ParticleSystem::OnUpdate() {
  Simulate(useUnscaledTime ? TheTime().unscaledDeltaTime : TheTime().deltaTime);
}

Color ParticleSystem::ColorAt(const Particle& p) const {
  const float t = Clamp01(p.age / p.lifetime);
  return {Lerp(startColor.r, endColor.r, t), Lerp(startColor.g, endColor.g, t),
          Lerp(startColor.b, endColor.b, t), Lerp(startColor.a, endColor.a, t)};
}

float ParticleSystem::SizeAt(const Particle& p) const {
  return p.size * Lerp(1.0f, endSizeMultiplier, Clamp01(p.age / p.lifetime));
}

const SpritePtr& ParticleSystem::DefaultSprite() {
  static const SpritePtr dot = [] {
    constexpr int n = 32;
    auto texture = Texture::Create(n, n, "ParticleDot");
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) {
        const float dx = (x + 0.5f) / n * 2.0f - 1.0f;
        const float dy = (y + 0.5f) / n * 2.0f - 1.0f;
        const float d = std::sqrt(dx * dx + dy * dy);
        const float a = Clamp01(1.0f - d);
        uint8_t* px = texture->Pixel(x, y);
        px[0] = px[1] = px[2] = 255;
        // Smoothstep softens the rim: a = 0.5 gives 127, and both ends flatten out.
        px[3] = static_cast<uint8_t>(255.0f * a * a * (3.0f - 2.0f * a));
      }
    return Sprite::Create(texture, static_cast<float>(n));
  }();
  return dot;
}

} // namespace engine
