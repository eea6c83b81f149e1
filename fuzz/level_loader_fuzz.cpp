// libFuzzer target for the level loader (tools/fuzz.sh builds and runs it). Any bytes
// must give a level or a LevelFileError, nothing else; and a level that loads, saved
// and loaded again, is the same level and saves to the same text.

#include "content/level_file.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using chipfall::LevelProfile;

// Everything a level file stores; cells outside the board are never read.
bool SameLevel(const LevelProfile& a, const LevelProfile& b) {
  if (a.levelID != b.levelID || a.width != b.width || a.height != b.height || a.chipCount != b.chipCount ||
      a.moveCount != b.moveCount || a.target != b.target || a.firstStarScore != b.firstStarScore ||
      a.secondStarScore != b.secondStarScore || a.thirdStarScore != b.thirdStarScore ||
      a.duraction != b.duraction)
    return false;
  for (int y = 0; y < a.height; y++)
    for (int x = 0; x < a.width; x++)
      if (a.GetSlot(x, y) != b.GetSlot(x, y) || a.GetChip(x, y) != b.GetChip(x, y) ||
          a.GetJelly(x, y) != b.GetJelly(x, y) || a.GetBlock(x, y) != b.GetBlock(x, y) ||
          a.GetPowerup(x, y) != b.GetPowerup(x, y) || a.GetWallV(x, y) != b.GetWallV(x, y) ||
          a.GetWallH(x, y) != b.GetWallH(x, y))
        return false;
  return true;
}

[[noreturn]] void Found(const char* what, const std::string& text) {
  std::fprintf(stderr, "level loader fuzz: %s\n--- saved text ---\n%s\n", what, text.c_str());
  std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  LevelProfile level;
  try {
    level = chipfall::content::ParseLevel(input, "fuzz.json");
  } catch (const chipfall::content::LevelFileError&) {
    return 0; // refused with a message: what the loader is for
  }
  // From here every failure is a finding: an accepted level must save and load again.
  std::string saved;
  try {
    saved = chipfall::content::LevelToText(level);
  } catch (const chipfall::content::LevelFileError& e) {
    Found(e.what(), "");
  }
  LevelProfile again;
  try {
    again = chipfall::content::ParseLevel(saved, "saved.json");
  } catch (const chipfall::content::LevelFileError& e) {
    Found(e.what(), saved);
  }
  if (!SameLevel(level, again))
    Found("the saved level loads as another level", saved);
  if (chipfall::content::LevelToText(again) != saved)
    Found("the saved level saves to other text", saved);
  return 0;
}
