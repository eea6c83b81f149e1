#include "app/frame_loop.hpp"

namespace chipfall::app {

void RunFrames(engine::Runtime& runtime, ScriptedInput& script, FrameHost& host, std::optional<long> frames) {
  for (long frame = 0; !frames || frame < *frames; ++frame) {
    runtime.input.NewFrame();
    // A drag's events are queued before the frame's own input is read, so that in the
    // window they take the path a person's events take.
    script.FeedDrags(frame, host.Pointer());
    if (!host.FeedInput(frame))
      return;
    script.ApplySwaps(frame);
    script.PressBoosters(frame);
    runtime.Step(host.FrameTime());
    script.AfterStep();
    host.Present();
    if (host.Finished(frame))
      return;
  }
}

} // namespace chipfall::app
