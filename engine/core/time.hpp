#pragma once

namespace engine {

// The engine clock. Scaled values stand still while timeScale is 0 (the game is paused);
// unscaled values keep running for panels, camera moves and music fades.
struct Time {
  float deltaTime = 0.0f;
  float unscaledDeltaTime = 0.0f;
  double time = 0.0;
  double unscaledTime = 0.0;
  float timeScale = 1.0f;
  // A long frame (a stall, a debugger stop) counts as at most this much.
  float maximumDeltaTime = 1.0f / 3.0f;
  long frameCount = 0;

  void Advance(float rawDelta) {
    if (rawDelta < 0.0f)
      rawDelta = 0.0f;
    if (rawDelta > maximumDeltaTime)
      rawDelta = maximumDeltaTime;
    unscaledDeltaTime = rawDelta;
    deltaTime = rawDelta * timeScale;
    unscaledTime += unscaledDeltaTime;
    time += deltaTime;
    ++frameCount;
  }
};

} // namespace engine
