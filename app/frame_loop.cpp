#include "app/frame_loop.hpp"

namespace chipfall::app {

bool RunFrame(engine::Runtime& runtime, ScriptedInput& script, FrameHost& host, long frame) {
  runtime.input.NewFrame();
  // A drag's events are queued before the frame's own input is read, so that in the
  // window they take the path a person's events take.
  script.FeedDrags(frame, host.Pointer());
  if (!host.FeedInput(frame))
    return false;
  script.ApplySwaps(frame);
  script.PressBoosters(frame);
  runtime.Step(host.FrameTime());
  script.AfterStep();
  host.Present();
  return !host.Finished(frame);
}

void RunFrames(engine::Runtime& runtime, ScriptedInput& script, FrameHost& host, std::optional<long> frames) {
  for (long frame = 0; !frames || frame < *frames; ++frame)
    if (!RunFrame(runtime, script, host, frame))
      return;
}

} // namespace chipfall::app
