#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

const char* LogLevelName(LogLevel level);

struct LogEntry {
  LogLevel level;
  std::string text;
};

// The engine log. Receivers subscribe (the debug overlay does); by default entries
// also go to stderr, which the program may turn off.
class Log {
public:
  using Receiver = std::function<void(const LogEntry&)>;
  using Token = int;

  void Info(const std::string& text) { Write(LogLevel::Info, text); }
  void Warning(const std::string& text) { Write(LogLevel::Warning, text); }
  void Error(const std::string& text) { Write(LogLevel::Error, text); }
  void Write(LogLevel level, const std::string& text);

  Token Subscribe(Receiver receiver);
  void Unsubscribe(Token token);

  void SetEcho(bool echo) { echo_ = echo; }
  bool Echo() const { return echo_; }

private:
  struct Subscription {
    Token token;
    Receiver receiver;
  };
  std::vector<Subscription> receivers_;
  Token nextToken_ = 1;
  bool echo_ = true;
};

// Collects every entry while it lives; tests use it to assert on log lines.
class LogCapture {
public:
  explicit LogCapture(Log& log);
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogEntry>& Entries() const { return entries_; }
  bool Contains(LogLevel level, const std::string& fragment) const;
  int Count(LogLevel level) const;
  void Clear() { entries_.clear(); }

private:
  Log& log_;
  Log::Token token_;
  bool previousEcho_;
  std::vector<LogEntry> entries_;
};

} // namespace engine
