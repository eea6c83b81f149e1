#include "tests/soak/random_level.hpp"

#include "content/level_file.hpp"

#include <stdexcept>

namespace chipfall::soak {

namespace {

int Between(std::mt19937& pick, int least, int most) {
  return std::uniform_int_distribution<int>(least, most)(pick);
}

bool Chance(std::mt19937& pick, int percent) { return Between(pick, 1, 100) <= percent; }

// One draw of a level, which the checker may still refuse (say, a colour group boxed in).
LevelProfile DrawLevel(std::mt19937& pick, ColourRange colours) {
  LevelProfile level;
  level.width = Between(pick, 3, LevelProfile::maxSize);
  level.height = Between(pick, 3, LevelProfile::maxSize);
  level.chipCount = Between(pick, colours.least, colours.most);
  level.target = static_cast<FieldTarget>(Between(pick, 0, 2));
  level.moveCount = Between(pick, 5, 30);
  level.duraction = Between(pick, 10, 60);
  level.firstStarScore = Between(pick, 50, 2000);
  level.secondStarScore = level.firstStarScore * 2;
  level.thirdStarScore = level.firstStarScore * 3;
  for (int y = 0; y < level.height; ++y)
    for (int x = 0; x < level.width; ++x) {
      const bool cell = !Chance(pick, 12);
      level.SetSlot(x, y, cell);
      if (!cell)
        continue;
      level.SetChip(x, y, Chance(pick, 8) ? Between(pick, 1, 6) : 0);
      if (Chance(pick, 20))
        level.SetJelly(x, y, Between(pick, 1, 3));
      if (Chance(pick, 8))
        level.SetBlock(x, y, Between(pick, 1, 3));
      else if (Chance(pick, 3))
        level.SetPowerup(x, y, Between(pick, 1, 3));
      level.SetWallV(x, y, Chance(pick, 6));
      level.SetWallH(x, y, Chance(pick, 6));
    }
  return level;
}

} // namespace

LevelProfile RandomLevel(std::mt19937& pick, ColourRange colours) {
  // The checker's verdict is the one that counts: a level goes through the text format
  // and back, and a refused draw is drawn again.
  for (int attempt = 0; attempt < 100; ++attempt) {
    const LevelProfile level = DrawLevel(pick, colours);
    int cells = 0;
    for (int y = 0; y < level.height; ++y)
      for (int x = 0; x < level.width; ++x)
        cells += level.GetSlot(x, y) ? 1 : 0;
    if (cells < kLeastCells)
      continue;
    try {
      return content::ParseLevel(content::LevelToText(level), "random level");
    } catch (const content::LevelFileError&) {
    }
  }
  throw std::runtime_error("no random level the checker accepts in 100 draws");
}

} // namespace chipfall::soak
