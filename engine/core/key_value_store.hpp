#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace engine {

class Log;

// Persistent integers (progress, counters). Absent keys read 0. Every change is saved
// at once and atomically: a temporary file is written and flushed, then renamed over
// the old one, so a crash leaves either the old or the new file, never a torn one.
class KeyValueStore {
public:
  KeyValueStore() = default;

  // Reads the file at path. A missing file is an empty store; a damaged one is moved
  // aside (path + ".damaged") with a warning and the store starts empty.
  void Open(const std::filesystem::path& path, Log* log);
  // An in-memory store that never touches the disk.
  void OpenInMemory();

  int GetInt(const std::string& key, int fallback = 0) const;
  void SetInt(const std::string& key, int value);
  bool HasKey(const std::string& key) const;
  void DeleteKey(const std::string& key);
  void DeleteAll();

  // Writes the file now; false (with an error in the log) when it could not.
  bool Save();

  const std::filesystem::path& Path() const { return path_; }
  const std::map<std::string, int>& Values() const { return values_; }

  // The default location: $XDG_DATA_HOME/chipfall/progress.json, else ~/.local/share/...,
  // overridden by CHIPFALL_DATA_DIR.
  static std::filesystem::path DefaultPath();

private:
  std::map<std::string, int> values_;
  std::filesystem::path path_;
  Log* log_ = nullptr;
  bool persistent_ = false;
};

} // namespace engine
