#include "engine/runtime.hpp"

#include "engine/runtime_local.hpp"

#include <cassert>

namespace engine {

namespace {
// Each thread has its own current runtime, so runtimes on several threads never meet.
thread_local Runtime* g_current = nullptr;
} // namespace

Runtime::Runtime(uint64_t seed) : random(seed), scene(time, log), previous_(g_current) {
  scene.runtime_ = this;
  store.OpenInMemory();
  g_current = this;
  Scene::SetCurrent(&scene);
  RuntimeContext::SetCurrent(&context);
}

Runtime::~Runtime() {
  // Components may reach the runtime while the scene is torn down.
  scene.Clear();
  g_current = previous_;
  Scene::SetCurrent(previous_ ? &previous_->scene : nullptr);
  RuntimeContext::SetCurrent(previous_ ? &previous_->context : nullptr);
}

Runtime& Runtime::Current() {
  assert(g_current && "no engine::Runtime exists");
  return *g_current;
}

bool Runtime::HasCurrent() { return g_current != nullptr; }

Runtime& Component::World() const { return object_->GetScene().World(); }

void Runtime::Step(float deltaSeconds) {
  time.Advance(deltaSeconds);
  scene.RunStarts();
  scene.RunUpdates();
  scene.RunRoutines();
  scene.RunLateUpdates();
  scene.FlushDestroyed();
}

} // namespace engine
