#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// What the search for the game's read-only data folder (levels/, fonts/) looks at.
struct DataSearch {
  // $CHIPFALL_DATA_PATH; when set, the only place looked at.
  std::string overridePath;
  // The running program; empty when the platform cannot tell.
  std::filesystem::path executable;
  // The install prefix's data folder relative to the prefix ("share/chipfall"), found
  // from the executable as PREFIX/bin/chipfall.
  std::filesystem::path relativeData;
  // The source tree's content/, for a program run from its build folder (none in a
  // package build).
  std::filesystem::path sourceData;
  // The data folder of the configured install prefix.
  std::filesystem::path installData;
  // The app's own assets (Android), read by relative names through the installed data
  // reader (engine/core/data_files.hpp); looked at last. They count when they hold
  // levels/index.txt, as assets cannot be listed.
  bool appAssets = false;
};

struct DataFolder {
  // The folder, when one holds a "levels" folder; empty when none does or when the data
  // is the app's assets, whose files are named from their root ("levels/01-....json").
  std::filesystem::path found;
  bool inAppAssets = false;
  std::vector<std::filesystem::path> tried;
  bool triedAppAssets = false;
  bool Found() const { return inAppAssets || !found.empty(); }
  // "no game data (levels/) in A, B or C; set CHIPFALL_DATA_PATH to ..."; empty when found.
  std::string Problem() const;
};

// Tries the override, then PREFIX/share/chipfall beside the executable (an installed
// or unpacked copy, wherever its prefix is), the source tree, then the configured
// install folder, then the app's assets; the first with a "levels" folder wins.
DataFolder FindDataFolder(const DataSearch& search);
// The search of this program: the environment, /proc/self/exe and the build's folders.
DataSearch ProgramDataSearch();
// FindDataFolder(ProgramDataSearch()).
DataFolder GameDataFolder();

} // namespace engine
