#pragma once

#include "game/level/board_layers.hpp"
#include "game/level/level_profile.hpp"

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace chipfall::content {

// A level file that cannot be used. The message names the file, the field (with row
// and column for a cell layer) and what is wrong; see docs/level-format.md.
class LevelFileError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// Reads and checks one level file, through the installed data reader
// (engine/core/data_files.hpp). Throws LevelFileError.
LevelProfile LoadLevelFile(const std::filesystem::path& path);

// Parses and checks level JSON; source names the text in messages (usually the path).
// Throws LevelFileError.
LevelProfile ParseLevel(std::string_view text, const std::string& source);

// The level as JSON text in the file format (levelID only when not 0; level is not
// stored). Throws LevelFileError when a cell code has no character in the format.
std::string LevelToText(const LevelProfile& profile);

// Writes the level to path (through a temporary file and a rename, so a failed save
// leaves the old file whole). The text is checked as LoadLevelFile would check it
// first; a profile that would not load again is not written. Throws LevelFileError.
void SaveLevelFile(const LevelProfile& profile, const std::filesystem::path& path);

// The *.json files of a folder, sorted by file name: the order of the levels. A folder
// the installed data reader cannot list (an Android app's assets) names its level files
// in folder/index.txt, one a line; a missing index, or one that names a file the folder
// lacks, throws LevelFileError. No folder (an empty path) has no levels.
std::vector<std::filesystem::path> ListLevelFiles(const std::filesystem::path& folder);

// Limits of the format (documented in docs/level-format.md).
struct LevelLimits {
  static constexpr int maxMoves = 999;
  static constexpr int maxScore = 10'000'000;
  static constexpr int maxDuraction = 3600;
  static constexpr int maxLayerLevel = layers::maxLevel;
  static constexpr std::uintmax_t maxFileBytes = 1 << 20;
};

} // namespace chipfall::content
