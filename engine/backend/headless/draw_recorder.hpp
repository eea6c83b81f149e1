#pragma once

#include "engine/render/render_list.hpp"

namespace engine {

class Runtime;

// The headless backend's "screen": builds the frame's render list exactly as the SDL
// backend does and keeps it, so tests and the scenario runner can see what was drawn.
class DrawRecorder {
public:
  // Records the current frame of that runtime at its input's screen size.
  const RenderList& Record(Runtime& runtime);

  const RenderList& Last() const { return last_; }
  long Frames() const { return frames_; }

private:
  RenderList last_;
  long frames_ = 0;
};

} // namespace engine
