#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace engine {

class Log;

// Persistent integers (progress, counters). Absent keys read 0. Every change is saved
// at once and atomically: a temporary file of its own is written and synced, then renamed
// over the old one and the folder synced, so a crash or a power loss leaves either the old
// or the new file, never a torn one. Saves hold a lock on a file beside the store
// (path + ".lock"), so a second game on the same file waits for the first to finish its
// save, and each save lays only its own changes over the file as it is then, so two games
// keep each other's progress.
class KeyValueStore {
public:
  // A larger file is no progress file of ours; it is never read whole.
  static constexpr std::size_t kMaxFileBytes = std::size_t{1} << 20;

  KeyValueStore() = default;

  // Reads the file at path. A missing file is an empty store. A file that was read and
  // failed to parse is damaged: it is moved aside to the first free path + ".damaged-N"
  // with a warning and the store starts empty. A file that cannot be read, a damaged one
  // that cannot be moved aside, and anything that is not a regular file (a directory, a
  // FIFO, a device) are left as they are: the store keeps its values in memory only.
  void Open(const std::filesystem::path& path, Log* log);
  // An in-memory store that never touches the disk.
  void OpenInMemory();

  int GetInt(const std::string& key, int fallback = 0) const;
  void SetInt(const std::string& key, int value);
  bool HasKey(const std::string& key) const;
  void DeleteKey(const std::string& key);
  void DeleteAll();

  // Writes the file now; false (with an error in the log) when it could not. A store kept
  // in memory writes nothing and answers true.
  bool Save();

  const std::filesystem::path& Path() const { return path_; }
  const std::map<std::string, int>& Values() const { return values_; }
  // False once the store decided to keep its values in memory only.
  bool Persistent() const { return persistent_; }

  // The default location: $XDG_DATA_HOME/chipfall/progress.json when that is an absolute
  // path, else ~/.local/share/..., overridden by CHIPFALL_DATA_DIR. Without HOME, the
  // user's home folder from the system's records, or the current folder; then *note
  // says where the progress goes.
  static std::filesystem::path DefaultPath(std::string* note = nullptr);

private:
  void ReadFile();
  void SetDamagedFileAside(const std::string& reason);
  void KeepInMemory(bool error, const std::string& why);
  bool SaveMerged(std::string& error);
  bool WriteFile(const std::string& text, std::string& error) const;
  void RemoveLeftoverTemporaries() const;
  std::filesystem::path Folder() const;
  std::filesystem::path LockPath() const;

  std::map<std::string, int> values_;
  // Keys set (a value) or deleted (none) since the last save, and whether all were.
  std::map<std::string, std::optional<int>> changes_;
  bool cleared_ = false;
  std::filesystem::path path_;
  Log* log_ = nullptr;
  bool persistent_ = false;
};

} // namespace engine
