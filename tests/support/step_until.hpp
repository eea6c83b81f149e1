#pragma once

#include "engine/runtime.hpp"

#include <functional>

namespace chipfall::testsupport {

// Steps the runtime a fixed frame at a time until the condition holds; the frames it
// took, or -1 when it did not within `frames`.
inline int StepUntil(engine::Runtime& runtime, const std::function<bool()>& done, int frames) {
  for (int i = 1; i <= frames; ++i) {
    runtime.input.NewFrame();
    runtime.Step(engine::Runtime::kFixedFrameTime);
    if (done())
      return i;
  }
  return -1;
}

} // namespace chipfall::testsupport
