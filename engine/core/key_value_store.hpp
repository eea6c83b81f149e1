#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace engine {

class Log;

// Persistent integers (progress, counters). Absent keys read 0. Every change is saved
// at once (unless saves are held) and atomically: a temporary file of its own is written
// and synced, then renamed over the old one and the folder synced, so a crash or a power
// loss leaves either the old or the new file, never a torn one. Saves hold a lock on a
// file beside the store (path + ".lock"), so a second game on the same file waits for the
// first to finish its save, and each save merges only its own changes into the file as it
// is then, by the rule each key is written with, so two games keep each other's progress
// whatever order they save in.
class KeyValueStore {
public:
  // A larger file is no progress file of ours; it is never read whole.
  static constexpr std::size_t kMaxFileBytes = std::size_t{1} << 20;
  // How long a save or an open waits for another game's lock before it goes on without.
  static constexpr std::chrono::milliseconds kLockWait{1000};
  // The wait of the saves after one that found the lock kept past kLockWait.
  static constexpr std::chrono::milliseconds kLockRetryWait{50};

  KeyValueStore() = default;
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;
  // Saves what a hold left waiting.
  ~KeyValueStore();

  // Reads the file at path. A missing file is an empty store. A file that was read and
  // failed to parse is damaged: it is moved aside to the first free path + ".damaged-N"
  // with a warning and the store starts empty. A file that cannot be read, a damaged one
  // that cannot be moved aside, and anything that is not a regular file (a directory, a
  // FIFO, a device) are left as they are: the store keeps its values in memory only.
  void Open(const std::filesystem::path& path, Log* log);
  // An in-memory store that never touches the disk.
  void OpenInMemory();

  int GetInt(const std::string& key, int fallback = 0) const;
  // Each writer names the rule by which another game's change to the same key meets this
  // one's (write every key one way):
  // - SetInt: the game that saves last wins (a setting, the language);
  void SetInt(const std::string& key, int value);
  // - RaiseInt: the larger value stays (a best score, a completed level);
  void RaiseInt(const std::string& key, int value);
  // - AddInt: each game's increments are added to the file's value (a counter), or its
  //   spending taken off it (a stock, delta < 0); the sum stays within 0 to INT32_MAX.
  void AddInt(const std::string& key, int delta);
  bool HasKey(const std::string& key) const;
  void DeleteKey(const std::string& key);
  void DeleteAll();

  // Writes the file now; false (with an error in the log) when it could not, and the
  // changes wait for the next save. A store kept in memory writes nothing and answers true.
  // When another game holds the lock past the wait, the game plays on: one warning says
  // so, and every later save tries the lock again (waiting kLockRetryWait) until one gets it.
  bool Save();
  // Changes not yet in the file.
  bool Pending() const { return cleared_ || !changes_.empty(); }

  // While one lives, changes wait in memory; the last to go saves them in one write (a
  // flood of changes costs one synced save).
  class SaveHold {
  public:
    explicit SaveHold(KeyValueStore& store) : store_(&store) { ++store_->holds_; }
    ~SaveHold();
    SaveHold(const SaveHold&) = delete;
    SaveHold& operator=(const SaveHold&) = delete;

  private:
    KeyValueStore* store_;
  };

  // For tests: the wait for another game's lock (kLockWait unless set).
  void SetLockWait(std::chrono::milliseconds wait) { lockWait_ = wait; }

  // Whether path names the store file at progress or one of the files the store keeps
  // beside it (its lock, temporaries, damaged copies): no output may be written there.
  static bool IsOwnFile(const std::filesystem::path& progress, const std::filesystem::path& path);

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
  enum class Rule : std::uint8_t { Set, Raise, Add, Erase };
  struct Change {
    Rule rule;
    std::int64_t value; // the value set or raised to, or the sum of the increments
  };
  void Record(const std::string& key, Rule rule, std::int64_t value);
  void SaveUnlessHeld();
  void ReadFile();
  void SetDamagedFileAside(const std::string& reason);
  void KeepInMemory(bool error, const std::string& why);
  bool SaveWaiting(std::chrono::milliseconds wait);
  bool SaveMerged(std::chrono::milliseconds wait, std::string& error, bool& locked);
  void WarnLocked();
  bool WriteFile(const std::string& text, std::string& error) const;
  void RemoveLeftoverTemporaries() const;
  std::filesystem::path Folder() const;
  std::filesystem::path LockPath() const;

  std::map<std::string, int> values_;
  // Keys changed since the last save, each by its rule, and whether all were deleted.
  std::map<std::string, Change> changes_;
  bool cleared_ = false;
  int holds_ = 0;
  std::chrono::milliseconds lockWait_ = kLockWait;
  bool lockWarned_ = false; // one line while another game keeps the lock
  std::filesystem::path path_;
  Log* log_ = nullptr;
  bool persistent_ = false;
};

} // namespace engine
