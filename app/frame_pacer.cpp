/*
 * Holds a loop to a steady beat: Wait asks Next for the due time and sleeps until then, while Next
 * moves due_, the state kept between frames, on by one period.
 */
#include "app/frame_pacer.hpp"

#include <thread>

namespace chipfall::app {

namespace {
constexpr int kDefaultHz = 60;
}

// An hz of zero or less falls back to kDefaultHz, which also keeps the division from a zero.
FramePacer::FramePacer(int hz)
    : period_(std::chrono::duration_cast<Clock::duration>(
          std::chrono::duration<double>(1.0 / static_cast<double>(hz > 0 ? hz : kDefaultHz)))) {}

FramePacer::Clock::time_point FramePacer::Next(Clock::time_point now) {
  // A due_ still at the clock's epoch marks the first call.
  if (due_ == Clock::time_point{})
    due_ = now + period_;
  else if (due_ + period_ < now)
    due_ = now; // late: this frame starts at once, and the beat from it
  else
    due_ += period_;
  return due_;
}

void FramePacer::Wait() {
  const Clock::time_point now = Clock::now();
  const Clock::time_point due = Next(now);
  if (due > now)
    std::this_thread::sleep_until(due);
}

} // namespace chipfall::app
