/*
 * Writes text to a path and words the reason when that is refused or fails. WriteWholeFile writes
 * straight to a target that is not a regular file, and otherwise goes through a temporary file;
 * both ways use WriteAll, which leaves the cause in errno for Reason. WriteWholeFile does not call
 * RefusedOutputPath, so that test is up to the caller.
 */
#include "app/output_file.hpp"

#include "engine/core/key_value_store.hpp"
#include "engine/core/printable_text.hpp"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace chipfall::app {

namespace fs = std::filesystem;

std::string RefusedOutputPath(const std::string& path) {
  const fs::path progress = engine::KeyValueStore::DefaultPath();
  if (!engine::KeyValueStore::IsOwnFile(progress, path))
    return {};
  return "will not write to '" + engine::ShortPrintableText(path) + "': it is the game's progress (" +
         engine::ShortPrintableText(progress.string()) + ") or a file kept beside it";
}

namespace {

std::string Reason(const std::string& path, int error) {
  return "cannot write '" + engine::ShortPrintableText(path) + "': " + std::generic_category().message(error);
}

// write may take only part of the data: if it takes 6 of 10 bytes, the next call starts at offset
// 6.
bool WriteAll(int fd, const std::string& text) {
  for (std::size_t done = 0; done < text.size();) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0) {
      // A return of 0 sets no errno, so one is supplied for the message.
      if (n == 0)
        errno = ENOSPC;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

bool WriteDirectly(const std::string& path, const std::string& text, std::string& error) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  if (fd < 0 || !WriteAll(fd, text)) {
    error = Reason(path, errno);
    if (fd >= 0)
      ::close(fd);
    return false;
  }
  if (::close(fd) != 0) {
    error = Reason(path, errno);
    return false;
  }
  return true;
}

} // namespace

bool WriteWholeFile(const std::string& path, const std::string& text, std::string& error) {
  struct stat info {};
  const bool exists = ::stat(path.c_str(), &info) == 0;
  if (exists && !S_ISREG(info.st_mode))
    return WriteDirectly(path, text, error);
  // Same folder as the target, because rename cannot cross file systems. mkstemp fills in the X's
  // in place, so temp then holds the real name.
  std::string temp = path + ".tmp-XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) {
    error = Reason(path, errno);
    return false;
  }
  bool written = WriteAll(fd, text) && ::fsync(fd) == 0;
  // Saved before close can overwrite errno; it matters only when written is false.
  int failure = errno;
  if (::close(fd) != 0 && written) {
    written = false;
    failure = errno;
  }
  // The mode of the file replaced, or the user's usual one, not mkstemp's 0600.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  // For a new file with a umask of 022 this gives 0644.
  const mode_t mode = exists ? info.st_mode & 07777 : 0666 & ~mask;
  if (written && ::chmod(temp.c_str(), mode) == 0 && ::rename(temp.c_str(), path.c_str()) == 0)
    return true;
  if (written)
    failure = errno;
  ::unlink(temp.c_str());
  error = Reason(path, failure);
  return false;
}

} // namespace chipfall::app
