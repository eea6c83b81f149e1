#pragma once

#include <filesystem>
#include <string>

namespace chipfall::testsupport {

// A path in this test process's own temporary folder (tests/support/temp_folder.cpp),
// removed with it when the tests end.
inline std::filesystem::path TempPath(const std::string& name) {
  return std::filesystem::temp_directory_path() / ("chipfall-" + name);
}

} // namespace chipfall::testsupport
