#pragma once

#include <chrono>

namespace chipfall::app {

// Keeps a window at its display's refresh rate whether or not presenting waits for the
// display (the software renderer does not): each frame is due one period after the last
// one was, and Wait sleeps until then. A frame that ran late starts a new beat instead of
// rushing the following frames to catch up.
class FramePacer {
public:
  using Clock = std::chrono::steady_clock;

  // Frames per second; 60 when the display does not say (0 or less).
  explicit FramePacer(int hz);

  // Call after each frame: sleeps until the next one is due.
  void Wait();
  // When the next frame is due, a frame having ended at `now` (Wait without the sleep):
  // one period after the last one was due, or at once when that is already past.
  Clock::time_point Next(Clock::time_point now);

  Clock::duration Period() const { return period_; }

private:
  Clock::duration period_;
  Clock::time_point due_{};
};

} // namespace chipfall::app
