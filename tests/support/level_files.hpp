#pragma once

#include "content/level_file.hpp"

#include <filesystem>
#include <string>

namespace chipfall::testsupport {

// The level files that ship, in the source tree.
inline std::filesystem::path SourceLevels() {
  return std::filesystem::path(CHIPFALL_SOURCE_DIR) / "content" / "levels";
}

// The message of the LevelFileError that call() throws; "" when it throws none.
template <class Call> std::string LevelFileErrorOf(Call&& call) {
  try {
    call();
  } catch (const content::LevelFileError& e) {
    return e.what();
  }
  return "";
}

} // namespace chipfall::testsupport
