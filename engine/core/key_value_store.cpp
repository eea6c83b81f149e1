#include "engine/core/key_value_store.hpp"

#include "engine/core/log.hpp"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <vector>

// Android's libc (bionic, API 21) has neither mkostemp nor renameat2; CHIPFALL_BIONIC_SAVE
// takes the same way on Linux, so that it is tested.
#if defined(__ANDROID__) && !defined(CHIPFALL_BIONIC_SAVE)
#define CHIPFALL_BIONIC_SAVE 1
#endif

namespace engine {

namespace fs = std::filesystem;

namespace {

std::string ErrorText(int error) { return std::generic_category().message(error); }

class FileDescriptor {
public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0)
      ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int Get() const { return fd_; }
  bool Valid() const { return fd_ >= 0; }
  // Closes now, so that a failing close is seen (it can report a lost write).
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

private:
  int fd_;
};

#ifndef __EMSCRIPTEN__
// Waiters whose wait ended before flock did (their threads still block in it).
std::atomic<int> abandonedWaits{0};

struct LockWait {
  std::mutex mutex;
  std::condition_variable done;
  bool finished = false;
  bool abandoned = false;
  int fd = -1;
  int error = 0;
};

// flock has no timed wait, and polling would lose to a game that saves often (the kernel
// queues only blocked waiters), so the blocking call runs on a thread of its own. A wait
// that ends first leaves the thread to let the lock go once it gets it; while one such
// thread is still blocked, no other is started and the lock is polled instead.
int WaitForLock(int fd, std::chrono::milliseconds wait, int& error) {
  if (abandonedWaits.load() > 0) {
    // That thread gets the lock first and lets it go at once: a short poll finds it free.
    const auto until = std::chrono::steady_clock::now() + wait;
    while (std::chrono::steady_clock::now() < until) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
        return fd;
    }
    ::close(fd);
    error = EWOULDBLOCK;
    return -1;
  }
  const auto state = std::make_shared<LockWait>();
  state->fd = fd;
  try {
    std::thread([state] {
      int result = 0;
      while ((result = ::flock(state->fd, LOCK_EX)) != 0 && errno == EINTR) {
      }
      const std::lock_guard lock(state->mutex);
      state->error = result == 0 ? 0 : errno;
      state->finished = true;
      if (state->abandoned) {
        ::close(state->fd);
        --abandonedWaits;
      }
      state->done.notify_one();
    }).detach();
  } catch (const std::system_error&) {
    ::close(fd);
    error = EWOULDBLOCK;
    return -1;
  }
  std::unique_lock lock(state->mutex);
  if (!state->done.wait_for(lock, wait, [&] { return state->finished; })) {
    state->abandoned = true;
    ++abandonedWaits;
    error = EWOULDBLOCK;
    return -1;
  }
  if (state->error == 0)
    return fd;
  ::close(fd);
  error = state->error;
  return -1;
}
#endif

// A descriptor of the lock file holding an exclusive lock on it, or -1 with the error
// (EWOULDBLOCK when another game kept it past the wait).
int LockWithin(const fs::path& path, std::chrono::milliseconds wait, int& error) {
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = errno;
    return -1;
  }
  int result = 0;
  while ((result = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
  }
  if (result == 0)
    return fd;
  error = errno;
#ifndef __EMSCRIPTEN__
  if (error == EWOULDBLOCK && wait.count() > 0)
    return WaitForLock(fd, wait, error);
#else
  (void)wait; // a page runs one game, and its flock never waits
#endif
  ::close(fd);
  return -1;
}

// An exclusive lock on the store's lock file while it lives; another process (or another
// store object on the same file) waits for it, up to `wait`: a game stopped in the middle
// of a save must not stop this one. The lock file stays: removing it would let two
// writers lock two different files.
class SaveLock {
public:
  SaveLock(const fs::path& path, std::chrono::milliseconds wait) : fd_(LockWithin(path, wait, error_)) {
    held_ = fd_.Valid();
  }
  bool Held() const { return held_; }
  int Error() const { return error_; }
  bool HeldElsewhere() const { return !held_ && error_ == EWOULDBLOCK; }

private:
  int error_ = 0; // first: the descriptor's initialiser sets it
  FileDescriptor fd_;
  bool held_ = false;
};

const char* KindOfFile(mode_t mode) {
  if (S_ISDIR(mode))
    return "a directory";
  if (S_ISFIFO(mode))
    return "a FIFO";
  if (S_ISCHR(mode))
    return "a character device";
  if (S_ISBLK(mode))
    return "a block device";
  if (S_ISSOCK(mode))
    return "a socket";
  return "not a regular file";
}

// Makes a rename in the folder survive a power loss. Some file systems cannot sync a
// folder (EINVAL); their renames are as safe as they get.
bool SyncFolder(const fs::path& folder, int& error) {
  FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!fd.Valid() || (::fsync(fd.Get()) != 0 && errno != EINVAL)) {
    error = errno;
    return false;
  }
  return true;
}

bool WriteAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Reads at most limit + 1 bytes, so that a file over the limit is seen without reading it
// whole; nullopt on a read error (errno says which).
std::optional<std::string> ReadAtMost(int fd, std::size_t limit) {
  std::string text;
  char buffer[16384];
  while (text.size() <= limit) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR)
      continue;
    if (n < 0)
      return std::nullopt;
    if (n == 0)
      break;
    text.append(buffer, static_cast<std::size_t>(n));
  }
  return text;
}

bool FitsAnInt(const nlohmann::json& value) {
  // An unsigned number is read as unsigned: read as signed, 2^64 - 1 would pass as -1.
  if (value.is_number_unsigned())
    return value.get<std::uint64_t>() <= INT32_MAX;
  if (!value.is_number_integer())
    return false;
  const auto v = value.get<std::int64_t>();
  return v >= INT32_MIN && v <= INT32_MAX;
}

// The values of a progress file, or nullopt with the reason it is damaged.
std::optional<std::map<std::string, int>> ParseValues(const std::string& text, std::string& reason) {
  const auto json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded()) {
    reason = "not valid JSON";
    return std::nullopt;
  }
  if (!json.is_object()) {
    reason = "not a JSON object";
    return std::nullopt;
  }
  std::map<std::string, int> values;
  for (const auto& [key, value] : json.items()) {
    if (!FitsAnInt(value)) {
      reason = "a value that is not a 32-bit integer";
      return std::nullopt;
    }
    values[key] = static_cast<int>(value.get<std::int64_t>());
  }
  return values;
}

struct FileRead {
  enum Outcome { Missing, Read, Damaged, Unreadable, NotAFile } outcome;
  std::map<std::string, int> values;
  std::string detail; // why it is damaged or unreadable, or what it is instead of a file
};

FileRead ReadProgressFile(const fs::path& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    if (errno == ENOENT || errno == ENOTDIR)
      return {FileRead::Missing, {}, {}};
    return {FileRead::Unreadable, {}, ErrorText(errno)};
  }
  if (!S_ISREG(info.st_mode))
    return {FileRead::NotAFile, {}, KindOfFile(info.st_mode)};
  // Non-blocking, so that a FIFO put there after the check cannot hang the start.
  FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!fd.Valid() || ::fstat(fd.Get(), &info) != 0)
    return {FileRead::Unreadable, {}, ErrorText(errno)};
  if (!S_ISREG(info.st_mode))
    return {FileRead::NotAFile, {}, KindOfFile(info.st_mode)};
  const auto text = ReadAtMost(fd.Get(), KeyValueStore::kMaxFileBytes);
  if (!text)
    return {FileRead::Unreadable, {}, ErrorText(errno)};
  if (text->size() > KeyValueStore::kMaxFileBytes)
    return {
        FileRead::Damaged, {}, "larger than " + std::to_string(KeyValueStore::kMaxFileBytes >> 20) + " MiB"};
  std::string reason;
  if (auto values = ParseValues(*text, reason))
    return {FileRead::Read, std::move(*values), {}};
  return {FileRead::Damaged, {}, reason};
}

} // namespace

fs::path KeyValueStore::DefaultPath(std::string* note) {
  if (const char* dir = std::getenv("CHIPFALL_DATA_DIR"); dir && *dir)
    return fs::path(dir) / "progress.json";
  // The XDG rules: a relative XDG_DATA_HOME is invalid and ignored.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && fs::path(xdg).is_absolute())
    return fs::path(xdg) / "chipfall" / "progress.json";
  auto say = [&](const fs::path& path) {
    if (note)
      *note = "HOME is not set: progress is saved in " + path.string();
    return path;
  };
  if (const char* home = std::getenv("HOME"); home && *home)
    return fs::path(home) / ".local" / "share" / "chipfall" / "progress.json";
  // Without HOME, the home folder the system has on record for this user.
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir &&
      fs::path(found->pw_dir).is_absolute())
    return say(fs::path(found->pw_dir) / ".local" / "share" / "chipfall" / "progress.json");
  std::error_code ec;
  return say(fs::absolute("chipfall-progress.json", ec));
}

fs::path KeyValueStore::Folder() const {
  return path_.has_parent_path() ? path_.parent_path() : fs::path(".");
}

fs::path KeyValueStore::LockPath() const {
  fs::path lock = path_;
  lock += ".lock";
  return lock;
}

void KeyValueStore::OpenInMemory() {
  values_.clear();
  changes_.clear();
  cleared_ = false;
  path_.clear();
  persistent_ = false;
}

namespace {

// A link at the path is followed and kept: the progress is saved where it points.
fs::path FollowLinks(const fs::path& path) {
  std::error_code ec;
  if (!fs::is_symlink(path, ec))
    return path;
  const fs::path target = fs::weakly_canonical(path, ec);
  return ec ? path : target;
}

} // namespace

void KeyValueStore::Open(const fs::path& path, Log* log) {
  values_.clear();
  changes_.clear();
  cleared_ = false;
  path_ = FollowLinks(path);
  log_ = log;
  persistent_ = true;
  lockWarned_ = false;
  // Under the lock no other save is half done, so its leftovers are a crash's and a
  // damaged file is not one being replaced right now. A folder that does not exist or
  // takes no lock file is read without it, and so is one whose lock another game keeps:
  // the file is only ever replaced whole, so it reads complete.
  const SaveLock lock(LockPath(), lockWait_);
  if (lock.Held())
    RemoveLeftoverTemporaries();
  else if (lock.HeldElsewhere())
    WarnLocked();
  ReadFile();
}

void KeyValueStore::ReadFile() {
  FileRead read = ReadProgressFile(path_);
  switch (read.outcome) {
  case FileRead::Missing:
    return; // no progress yet
  case FileRead::Read:
    values_ = std::move(read.values);
    return;
  case FileRead::Damaged:
    return SetDamagedFileAside(read.detail);
  case FileRead::Unreadable:
    return KeepInMemory(false, "Could not read progress file " + path_.string() + ": " + read.detail + ".");
  case FileRead::NotAFile:
    return KeepInMemory(true, "Progress path " + path_.string() + " is " + read.detail + ", not a file.");
  }
}

namespace {

// rename, refused with EEXIST when `to` exists, in one step where the system can.
int RenameNoReplace(const fs::path& from, const fs::path& to) {
#if defined(__EMSCRIPTEN__)
  // A browser page runs one game: nothing takes the name between the test and the rename.
  if (::access(to.c_str(), F_OK) == 0) {
    errno = EEXIST;
    return -1;
  }
  return std::rename(from.c_str(), to.c_str());
#elif defined(CHIPFALL_BIONIC_SAVE)
  // Android has no renameat2: a hard link refuses an existing name as well. A crash
  // before the unlink leaves the file under both names, and nothing is lost.
  if (::link(from.c_str(), to.c_str()) != 0)
    return -1;
  return ::unlink(from.c_str());
#else
  return ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
#endif
}

// A new file of its own from a template ending in XXXXXX, closed on exec.
int MakeTemporary(std::string& name) {
#if defined(CHIPFALL_BIONIC_SAVE)
  // Android has mkostemp only from API 23. The game starts no program between the two
  // calls, so the descriptor cannot leak through an exec.
  const int fd = ::mkstemp(name.data());
  if (fd >= 0 && ::fcntl(fd, F_SETFD, FD_CLOEXEC) != 0) {
    const int error = errno;
    ::close(fd);
    ::unlink(name.c_str());
    errno = error;
    return -1;
  }
  return fd;
#else
  return ::mkostemp(name.data(), O_CLOEXEC);
#endif
}

int SaturatedCount(std::int64_t value) {
  return static_cast<int>(std::clamp<std::int64_t>(value, 0, INT32_MAX));
}

} // namespace

void KeyValueStore::SetDamagedFileAside(const std::string& reason) {
  const std::string what = "Progress file " + path_.string() + " is damaged (" + reason + ")";
  // Every damaged copy is kept: an earlier one may hold the real progress.
  int error = 0;
  for (int n = 1; n <= 1000; ++n) {
    fs::path aside = path_;
    aside += ".damaged-" + std::to_string(n);
    if (RenameNoReplace(path_, aside) == 0) {
      if (!SyncFolder(Folder(), error) && log_)
        log_->Warning("Could not sync folder " + Folder().string() + ": " + ErrorText(error) + ".");
      if (log_)
        log_->Warning(what + "; moved it to " + aside.string() + " and started with empty progress.");
      return;
    }
    error = errno;
    if (error != EEXIST)
      break;
  }
  KeepInMemory(false, what + " and could not be moved aside: " + ErrorText(error) + ".");
}

// Leaves what is on disk as it is: nothing is lost by a game that cannot save.
void KeyValueStore::KeepInMemory(bool error, const std::string& why) {
  values_.clear();
  persistent_ = false;
  if (!log_)
    return;
  const std::string text = why + " It is left as it is; this game keeps its progress in memory only.";
  if (error)
    log_->Error(text);
  else
    log_->Warning(text);
}

void KeyValueStore::RemoveLeftoverTemporaries() const {
  const std::string prefix = path_.filename().string() + ".tmp";
  std::error_code ec;
  for (fs::directory_iterator it(Folder(), ec), end; !ec && it != end; it.increment(ec)) {
    if (it->path().filename().string().starts_with(prefix)) {
      std::error_code ignored;
      fs::remove(it->path(), ignored);
    }
  }
}

int KeyValueStore::GetInt(const std::string& key, int fallback) const {
  const auto it = values_.find(key);
  return it == values_.end() ? fallback : it->second;
}

void KeyValueStore::Record(const std::string& key, Rule rule, std::int64_t value) {
  const auto it = changes_.find(key);
  if (it == changes_.end() || rule == Rule::Set || rule == Rule::Erase)
    changes_[key] = {rule, value};
  else if (it->second.rule == rule)
    it->second.value = rule == Rule::Raise ? std::max(it->second.value, value) : it->second.value + value;
  else
    // A key written two ways before one save keeps the value it has now.
    it->second = {Rule::Set, values_.at(key)};
  SaveUnlessHeld();
}

void KeyValueStore::SetInt(const std::string& key, int value) {
  values_[key] = value;
  Record(key, Rule::Set, value);
}

void KeyValueStore::RaiseInt(const std::string& key, int value) {
  const auto it = values_.find(key);
  values_[key] = it == values_.end() ? value : std::max(it->second, value);
  Record(key, Rule::Raise, value);
}

void KeyValueStore::AddInt(const std::string& key, int delta) {
  values_[key] = SaturatedCount(std::int64_t{GetInt(key)} + delta);
  Record(key, Rule::Add, delta);
}

bool KeyValueStore::HasKey(const std::string& key) const { return values_.count(key) > 0; }

void KeyValueStore::DeleteKey(const std::string& key) {
  if (values_.erase(key) == 0)
    return;
  changes_[key] = {Rule::Erase, 0};
  SaveUnlessHeld();
}

void KeyValueStore::DeleteAll() {
  values_.clear();
  changes_.clear();
  cleared_ = true;
  SaveUnlessHeld();
}

void KeyValueStore::SaveUnlessHeld() {
  if (holds_ == 0)
    Save();
}

KeyValueStore::SaveHold::~SaveHold() {
  if (--store_->holds_ == 0 && store_->Pending())
    store_->Save();
}

KeyValueStore::~KeyValueStore() {
  if (Pending())
    SaveWaiting(lockWait_);
}

// Once the lock was found kept past the wait, later saves wait for it only briefly, so
// that a game that keeps it does not cost every save a second; the last save waits again.
bool KeyValueStore::Save() {
  return SaveWaiting(lockWarned_ ? std::min(lockWait_, kLockRetryWait) : lockWait_);
}

bool KeyValueStore::SaveWaiting(std::chrono::milliseconds wait) {
  if (!persistent_)
    return true;
  std::string error;
  bool locked = false;
  if (SaveMerged(wait, error, locked)) {
    if (lockWarned_ && log_)
      log_->Info("Progress saved to " + path_.string() + " again.");
    lockWarned_ = false;
    return true;
  }
  if (locked)
    WarnLocked();
  else if (log_)
    log_->Error("Could not save progress to " + path_.string() + ": " + error + ".");
  return false;
}

void KeyValueStore::WarnLocked() {
  if (lockWarned_ || !log_)
    return;
  lockWarned_ = true;
  log_->Warning("Another game keeps " + LockPath().string() +
                " locked; this game plays on with its progress in " +
                "memory and saves it once the lock is free.");
}

bool KeyValueStore::IsOwnFile(const fs::path& progress, const fs::path& path) {
  std::error_code ec;
  const fs::path store = fs::weakly_canonical(progress, ec);
  const fs::path given = fs::weakly_canonical(path, ec);
  if (given.parent_path() == store.parent_path() &&
      given.filename().string().starts_with(store.filename().string()))
    return true;
  // Another name of the same file (a hard link).
  return fs::exists(progress, ec) && fs::equivalent(progress, path, ec);
}

// Another game on the same file may have saved since this one read it: under the lock,
// only this store's own changes are merged into the file as it is now, each by its rule,
// so neither loses the other's progress. A damaged file is replaced by this store's
// values; one that cannot be read is left alone.
bool KeyValueStore::SaveMerged(std::chrono::milliseconds wait, std::string& error, bool& locked) {
  if (path_.has_parent_path()) {
    std::error_code ec;
    fs::create_directories(path_.parent_path(), ec);
    if (ec) {
      error = "cannot create the folder " + path_.parent_path().string() + ": " + ec.message();
      return false;
    }
  }
  const SaveLock lock(LockPath(), wait);
  if (!lock.Held()) {
    locked = lock.HeldElsewhere();
    error = "could not lock " + LockPath().string() + ": " + ErrorText(lock.Error());
    return false;
  }
  FileRead disk = ReadProgressFile(path_);
  if (disk.outcome == FileRead::Unreadable || disk.outcome == FileRead::NotAFile) {
    error = (disk.outcome == FileRead::NotAFile ? "it is " + disk.detail + " now, not a file"
                                                : "it cannot be read now (" + disk.detail + ")") +
            ", so it is left as it is";
    return false;
  }
  std::map<std::string, int> merged = values_;
  if (disk.outcome == FileRead::Read) {
    merged = cleared_ ? std::map<std::string, int>{} : std::move(disk.values);
    for (const auto& [key, change] : changes_) {
      const auto it = merged.find(key);
      const std::int64_t now = it == merged.end() ? 0 : it->second;
      switch (change.rule) {
      case Rule::Set:
        merged[key] = static_cast<int>(change.value);
        break;
      case Rule::Raise:
        merged[key] = static_cast<int>(it == merged.end() ? change.value : std::max(now, change.value));
        break;
      case Rule::Add:
        merged[key] = SaturatedCount(now + change.value);
        break;
      case Rule::Erase:
        merged.erase(key);
        break;
      }
    }
  }
  nlohmann::json json = nlohmann::json::object();
  for (const auto& [key, value] : merged)
    json[key] = value;
  if (!WriteFile(json.dump(1) + "\n", error))
    return false;
  values_ = std::move(merged);
  changes_.clear();
  cleared_ = false;
  return true;
}

// Called with the lock held.
bool KeyValueStore::WriteFile(const std::string& text, std::string& error) const {
  // A temporary name of its own, so that no other writer can truncate it under us.
  std::string temp = path_.string() + ".tmp-XXXXXX";
  FileDescriptor fd(MakeTemporary(temp));
  if (!fd.Valid()) {
    error = "could not create a temporary file: " + ErrorText(errno);
    return false;
  }
  const bool written = WriteAll(fd.Get(), text) && ::fsync(fd.Get()) == 0;
  const int writeError = errno;
  if (!fd.Close() || !written) {
    error = "could not write " + temp + ": " + ErrorText(written ? errno : writeError);
    ::unlink(temp.c_str());
    return false;
  }
  if (::rename(temp.c_str(), path_.c_str()) != 0) {
    error = "could not replace the file: " + ErrorText(errno);
    ::unlink(temp.c_str());
    return false;
  }
  int syncError = 0;
  if (!SyncFolder(Folder(), syncError)) {
    error = "saved, but could not sync folder " + Folder().string() + ": " + ErrorText(syncError);
    return false;
  }
  return true;
}

} // namespace engine
