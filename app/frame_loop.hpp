#pragma once

#include "app/scenario_input.hpp"
#include "engine/runtime.hpp"

#include <optional>

namespace chipfall::app {

// What a program adds to the shared frame: where the scripted pointer goes, its own
// input, its frame time, its picture and when it has had enough. The runner steps a
// fixed 1/60 s and draws nothing; the window reads its events, steps real time and
// presents; a bot would make its moves in FeedInput.
class FrameHost {
public:
  virtual ~FrameHost() = default;
  // The sink of the scripted drags' pointer events.
  virtual PointerSink& Pointer() = 0;
  // This frame's own input, read after the drags are queued and before the swaps are
  // asked for; false ends the loop before the step (the window was closed).
  virtual bool FeedInput(long frame) {
    (void)frame;
    return true;
  }
  // The seconds this frame steps (the clock caps a long one).
  virtual float FrameTime() { return engine::Runtime::kFixedFrameTime; }
  // After the step and the tally: draw the frame.
  virtual void Present() {}
  // After frame `frame` (counted from 0): true ends the loop there.
  virtual bool Finished(long frame) {
    (void)frame;
    return false;
  }
};

// The one frame loop of every program: new input frame, the scripted drags and taps, the
// host's input, the scripted swaps and booster presses, the step, the tally of new chips,
// the host's picture.
// Frames count from 0, the first one stepped after the loop starts; it stops after
// `frames` of them (none: when the host says so).
void RunFrames(engine::Runtime& runtime, ScriptedInput& script, FrameHost& host, std::optional<long> frames);
// One frame of that loop, frame `frame`; false when the loop ends there. A browser, which
// cannot block, calls it once per animation frame.
bool RunFrame(engine::Runtime& runtime, ScriptedInput& script, FrameHost& host, long frame);

} // namespace chipfall::app
