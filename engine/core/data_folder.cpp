/*
 * Finds the folder holding the game's levels by trying candidate places in order, and words the
 * error when there is none. ProgramDataSearch gathers the candidates from the environment and the
 * build, FindDataFolder tests them, and the places it records in tried are what Problem lists.
 */
#include "engine/core/data_folder.hpp"

#include "engine/core/data_files.hpp"

#include <cstdlib>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

std::string DataFolder::Problem() const {
  if (Found())
    return {};
  std::vector<std::string> names;
  for (const fs::path& place : tried)
    names.push_back(place.string());
  if (triedAppAssets)
    names.push_back("the app's assets (levels/index.txt)");
  std::string places;
  for (size_t i = 0; i < names.size(); ++i) {
    // Three names read "A, B or C", two read "A or B".
    if (i > 0)
      places += i + 1 == names.size() ? " or " : ", ";
    places += names[i];
  }
  if (places.empty())
    places = "no place";
  return "no game data (a levels folder) in " + places +
         "; set CHIPFALL_DATA_PATH to the folder that holds levels/";
}

DataFolder FindDataFolder(const DataSearch& search) {
  DataFolder result;
  auto tryFolder = [&](const fs::path& folder) {
    // Once a place is found, later calls do nothing, which makes the order of the calls the order
    // of preference.
    if (folder.empty() || result.Found())
      return;
    result.tried.push_back(folder);
    std::error_code ec;
    if (fs::is_directory(folder / "levels", ec))
      result.found = folder;
  };
  if (!search.overridePath.empty()) {
    tryFolder(search.overridePath);
    // Returns even when the override failed, so a wrong path is reported instead of being hidden
    // by another copy.
    return result;
  }
  if (!search.executable.empty() && !search.relativeData.empty())
    tryFolder(search.executable.parent_path().parent_path() / search.relativeData);
  tryFolder(search.sourceData);
  tryFolder(search.installData);
  if (search.appAssets && !result.Found()) {
    result.triedAppAssets = true;
    result.inAppAssets = DataFiles().Has(fs::path("levels") / "index.txt");
  }
  return result;
}

DataSearch ProgramDataSearch() {
  DataSearch search;
  // A variable set to nothing leaves the path empty and counts as unset.
  if (const char* path = std::getenv("CHIPFALL_DATA_PATH"))
    search.overridePath = path;
#ifdef __linux__
  std::error_code ec;
  // On failure the path is empty, and the search skips the executable's prefix.
  search.executable = fs::read_symlink("/proc/self/exe", ec);
#endif
#ifdef CHIPFALL_RELATIVE_DATA_DIR
  search.relativeData = CHIPFALL_RELATIVE_DATA_DIR;
#endif
#ifdef CHIPFALL_INSTALL_DATA_DIR
  search.installData = CHIPFALL_INSTALL_DATA_DIR;
#endif
#ifdef CHIPFALL_SOURCE_DATA_DIR
  search.sourceData = CHIPFALL_SOURCE_DATA_DIR;
#endif
#ifdef __ANDROID__
  search.appAssets = true;
#endif
  return search;
}

DataFolder GameDataFolder() { return FindDataFolder(ProgramDataSearch()); }

} // namespace engine
