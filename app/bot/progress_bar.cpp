/*
 * Turns counts and elapsed time into one line of text and redraws it in place, each write starting
 * with a carriage return.
 */
#include "app/bot/progress_bar.hpp"

#include <algorithm>
#include <cmath>

namespace chipfall::app {

namespace {

constexpr int kBarWidth = 20;

std::string Clock(double seconds) {
  // Rounds to the nearest second, so 75.6 shows as 1:16; a negative time shows as 0:00.
  const long s = std::lround(std::max(seconds, 0.0));
  char text[32];
  std::snprintf(text, sizeof text, "%ld:%02ld", s / 60, s % 60);
  return text;
}

} // namespace

std::string ProgressLine(long done, long total, double seconds) {
  // With no plays to do the bar is full, which also avoids dividing by zero.
  const double part = total > 0 ? static_cast<double>(done) / static_cast<double>(total) : 1.0;
  // Cut down, not rounded: 999 of 1000 gives 19 marks, so the bar fills only when every play is
  // done.
  const int filled = static_cast<int>(part * kBarWidth);
  std::string line = "[";
  line.append(static_cast<size_t>(filled), '#');
  line.append(static_cast<size_t>(kBarWidth - filled), '-');
  line += "] ";
  line += std::to_string(done);
  line += '/';
  line += std::to_string(total);
  line += " plays";
  if (done > 0 && seconds > 0.0) {
    const double rate = static_cast<double>(done) / seconds;
    char text[32];
    std::snprintf(text, sizeof text, "  %.1f/s", rate);
    line += text;
    line += "  ETA " + Clock(static_cast<double>(total - done) / rate);
  }
  return line;
}

void ProgressBar::Show(long done, long total) {
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  std::string line = ProgressLine(done, total, seconds);
  // Spaces wipe what a longer line before left.
  const size_t length = line.size();
  line.resize(std::max(length, shown_), ' ');
  // The length without the padding: once the spaces are drawn, nothing older is left to wipe.
  shown_ = length;
  std::fprintf(to_, "\r%s", line.c_str());
  std::fflush(to_);
}

void ProgressBar::Finish() {
  std::fprintf(to_, "\r%s\r", std::string(shown_, ' ').c_str());
  std::fflush(to_);
  shown_ = 0;
}

} // namespace chipfall::app
