#include "engine/runtime.hpp"

#include <cassert>

namespace engine {

namespace {
Runtime* g_current = nullptr;
}

Runtime::Runtime(uint64_t seed) : random(seed), scene(time, log), previous_(g_current) {
  store.OpenInMemory();
  g_current = this;
  Scene::SetCurrent(&scene);
}

Runtime::~Runtime() {
  // Components may reach the runtime while the scene is torn down.
  scene.Clear();
  g_current = previous_;
  Scene::SetCurrent(previous_ ? &previous_->scene : nullptr);
}

Runtime& Runtime::Current() {
  assert(g_current && "no engine::Runtime exists");
  return *g_current;
}

bool Runtime::HasCurrent() { return g_current != nullptr; }

void Runtime::Step(float deltaSeconds) {
  time.Advance(deltaSeconds);
  scene.RunStarts();
  scene.RunUpdates();
  scene.RunRoutines();
  scene.RunLateUpdates();
  scene.FlushDestroyed();
}

} // namespace engine
