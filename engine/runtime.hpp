#pragma once

#include "engine/audio/audio.hpp"
#include "engine/core/app_info.hpp"
#include "engine/core/key_value_store.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/runtime_context.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "engine/scene/scene.hpp"

namespace engine {

// Everything the game runs on: one clock, one random source, one log, one scene, the
// input state, the audio model and the key/value store. Creating a Runtime makes it
// the current one on the calling thread (handles and the accessors below use it); game
// code reaches its own through Component::World() or Scene::World() instead. Tests make
// one per case.
//
// One frame (Step) runs, in this order:
//   1. the clock advances (scaled and unscaled, capped at Time::maximumDeltaTime);
//   2. OnStart of components enabled since the last frame;
//   3. OnUpdate of every live component whose type has one, in creation order;
//   4. routines whose wait is over, in start order;
//   5. OnLateUpdate of every live component whose type has one;
//   6. destruction requested during the frame, with all descendants.
// The backend feeds input (Input::NewFrame, then events) before calling Step.
class Runtime {
public:
  explicit Runtime(uint64_t seed = 1);
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  static Runtime& Current();
  static bool HasCurrent();

  void Step(float deltaSeconds = kFixedFrameTime);

  static constexpr float kFixedFrameTime = 1.0f / 60.0f;

  // Per-runtime state of the game (RuntimeLocal); outlives the scene's teardown.
  RuntimeContext context;
  Time time;
  Random random;
  Log log;
  AppInfo app;
  KeyValueStore store;
  Input input;
  AudioOutput audio;
  Scene scene;

private:
  Runtime* previous_ = nullptr;
};

inline Time& TheTime() { return Runtime::Current().time; }
inline Random& TheRandom() { return Runtime::Current().random; }
inline Log& TheLog() { return Runtime::Current().log; }
inline Scene& TheScene() { return Runtime::Current().scene; }
inline Input& TheInput() { return Runtime::Current().input; }
inline KeyValueStore& TheStore() { return Runtime::Current().store; }
inline AppInfo& TheApp() { return Runtime::Current().app; }
inline AudioOutput& TheAudio() { return Runtime::Current().audio; }

} // namespace engine
