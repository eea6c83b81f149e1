/*
 * Builds the render list into a reused member, so each Record overwrites the previous frame's
 * list.
 */
#include "engine/backend/headless/draw_recorder.hpp"

#include "engine/runtime.hpp"

namespace engine {

const RenderList& DrawRecorder::Record(Runtime& runtime) {
  BuildRenderList(runtime.scene, runtime.input.ScreenWidth(), runtime.input.ScreenHeight(), last_);
  ++frames_;
  return last_;
}

} // namespace engine
