/*
 * Waits out the lifetime in a routine begun at start, then destroys the component's own object.
 */
#include "content/templates/self_destruct.hpp"

#include "engine/runtime.hpp"

namespace chipfall::content {

void SelfDestruct::OnStart() { StartRoutine(Run()); }

engine::Routine SelfDestruct::Run() {
  co_await engine::Seconds{lifetime};
  World().scene.Destroy(&Object());
}

} // namespace chipfall::content
