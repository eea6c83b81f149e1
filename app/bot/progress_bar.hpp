#pragma once

#include <chrono>
#include <cstdio>
#include <string>

namespace chipfall::app {

// "[########------------] 420/1000 plays  35.2/s  ETA 0:16": plays done of all, the rate
// so far and the time left at that rate, from the seconds since the start.
std::string ProgressLine(long done, long total, double seconds);

// The bot's progress on a terminal: one line, redrawn in place, cleared at the end.
class ProgressBar {
public:
  explicit ProgressBar(std::FILE* to) : to_(to) {}
  void Show(long done, long total);
  // Clears the line, so the report starts on a clean one.
  void Finish();

private:
  std::FILE* to_;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  size_t shown_ = 0;
};

} // namespace chipfall::app
