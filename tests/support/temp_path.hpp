#pragma once

#include <filesystem>
#include <string>
#include <unistd.h>

namespace chipfall::testsupport {

// A path in the temporary folder that is this process's own: ctest runs tests side by
// side, and two runs writing one file would read each other's output.
inline std::filesystem::path TempPath(const std::string& name) {
  return std::filesystem::temp_directory_path() / ("chipfall-" + std::to_string(::getpid()) + "-" + name);
}

} // namespace chipfall::testsupport
