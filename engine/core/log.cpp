/*
 * Sends each entry to stderr, when echo is on, and then to the receivers in the order they
 * subscribed. LogCapture is such a receiver: it stores copies of the entries and silences the echo
 * until its destructor puts the earlier setting back.
 */
#include "engine/core/log.hpp"

#include <algorithm>
#include <cstdio>

namespace engine {

const char* LogLevelName(LogLevel level) {
  switch (level) {
  case LogLevel::Info:
    return "info";
  case LogLevel::Warning:
    return "warning";
  case LogLevel::Error:
    return "error";
  }
  return "info";
}

void Log::Write(LogLevel level, const std::string& text) {
  const LogEntry entry{level, text};
  if (echo_)
    std::fprintf(stderr, "[%s] %s\n", LogLevelName(level), text.c_str());
  // A receiver may unsubscribe while it runs: walk a copy.
  const auto snapshot = receivers_;
  // A receiver dropped during this walk still gets this entry; one added during it first hears the
  // next.
  for (const auto& s : snapshot)
    s.receiver(entry);
}

Log::Token Log::Subscribe(Receiver receiver) {
  const Token token = nextToken_++;
  receivers_.push_back({token, std::move(receiver)});
  return token;
}

void Log::Unsubscribe(Token token) {
  std::erase_if(receivers_, [token](const Subscription& s) { return s.token == token; });
}

LogCapture::LogCapture(Log& log) : log_(log), previousEcho_(log.Echo()) {
  token_ = log_.Subscribe([this](const LogEntry& e) { entries_.push_back(e); });
  log_.SetEcho(false);
}

LogCapture::~LogCapture() {
  log_.Unsubscribe(token_);
  // Overlapping captures must end in reverse order. If the outer (saved true) ends before the
  // inner (saved false), the echo stays off.
  log_.SetEcho(previousEcho_);
}

bool LogCapture::Contains(LogLevel level, const std::string& fragment) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const LogEntry& e) {
    return e.level == level && e.text.find(fragment) != std::string::npos;
  });
}

int LogCapture::Count(LogLevel level) const {
  return static_cast<int>(
      std::count_if(entries_.begin(), entries_.end(), [&](const LogEntry& e) { return e.level == level; }));
}

} // namespace engine
