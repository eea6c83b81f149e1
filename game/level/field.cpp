#include "game/level/field.hpp"

#include "engine/runtime.hpp"
#include "game/level/board_layers.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

namespace chipfall {

Field::Field(int w, int h) : width(w), height(h) {
  ForEachLayer([&](const auto& layer) { this->*layer.field = {w, h}; });
}

bool Field::GetSlot(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height)
    return false;
  return slots(x, y);
}

int Field::GetChip(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height)
    return 0;
  return chips(x, y);
}

void Field::FirstChipGeneration(engine::Runtime& world) {
  // 1. Closing: no cell, or a blocker, means no chip.
  for (int x = 0; x < width; x++)
    for (int y = 0; y < height; y++)
      if (!slots(x, y) || blocks(x, y) > 0)
        chips(x, y) = -1;

  // 2. Drawing, bottom-up and column by column, so the left and lower neighbours are
  // final when a cell is drawn.
  for (int x = 0; x < width; x++)
    for (int y = 0; y < height; y++)
      if (chips(x, y) == 0)
        NewRandomChip(world, x, y, true);

  // 3. To zero base: group k and drawn value k both become k - 1.
  for (int x = 0; x < width; x++)
    for (int y = 0; y < height; y++)
      if (chips(x, y) >= 1)
        chips(x, y) -= 1;

  // 4. Colour remap, so the colours of the groups change from one play to the next.
  // Each block of the table is shuffled into a single cycle (j never equals i); a
  // block of one entry (one colour, or the one group left above five colours) keeps
  // its id. The first chipCount entries are shuffled among themselves: the random chips
  // then use exactly the colour ids 0..chipCount-1, the same ones the generators create
  // during play, so a level never shows more colours than its chipCount. Groups above
  // chipCount take the remaining ids. With six colours this is one cycle through all.
  std::array<int, 6> table = {0, 1, 2, 3, 4, 5};
  const int n = std::clamp(static_cast<int>(chipCount), 1, 6);
  for (int i = n - 1; i >= 1; i--)
    std::swap(table[i], table[world.random.Range(0, i)]);
  for (int i = 5; i >= n + 1; i--)
    std::swap(table[i], table[world.random.Range(n, i)]);

  for (int x = 0; x < width; x++)
    for (int y = 0; y < height; y++) {
      const int c = chips(x, y);
      if (c < 0)
        continue;
      if (c >= static_cast<int>(table.size())) {
        // Codes above 6 have no colour; an empty cell is safer than a bad colour id.
        world.log.Warning("Field.FirstChipGeneration: cell (" + std::to_string(x) + ", " + std::to_string(y) +
                          ") has chip code " + std::to_string(c + 1) +
                          ", which is no colour group; it starts empty");
        chips(x, y) = -1;
        continue;
      }
      chips(x, y) = table[static_cast<size_t>(c)];
    }
}

void Field::NewRandomChip(engine::Runtime& world, int x, int y, bool unmatching) {
  if (!chips.Contains(x, y) || chips(x, y) == -1)
    return;
  auto draw = [this, &world] { return world.random.Range(1, chipCount + 1); };
  chips(x, y) = draw();
  if (!unmatching)
    return;

  auto clashes = [&](int v) {
    return v == GetChip(x, y + 1) || v == GetChip(x + 1, y) || v == GetChip(x, y - 1) ||
           v == GetChip(x - 1, y);
  };
  std::vector<int> free;
  for (int v = 1; v <= chipCount; v++)
    if (!clashes(v))
      free.push_back(v);

  // Built by appending: g++ 12 at -O3 sees a false overlap (-Wrestrict) in "(" + a temporary.
  std::string cell = "(";
  cell += std::to_string(x) + ", " + std::to_string(y) + ")";
  if (free.empty()) {
    // Only possible with four colours or fewer; redrawing could never end.
    world.log.Warning("Field.NewRandomChip: no colour fits cell " + cell +
                      " next to its neighbours; it keeps group " + std::to_string(chips(x, y)));
    return;
  }
  for (int draws = 1; clashes(chips(x, y)); draws++) {
    if (draws >= maxRedraws) {
      chips(x, y) = free[static_cast<size_t>(world.random.Range(0, static_cast<int>(free.size())))];
      world.log.Warning("Field.NewRandomChip: cell " + cell + " found no colour in " +
                        std::to_string(maxRedraws) + " draws; it takes group " + std::to_string(chips(x, y)));
      return;
    }
    chips(x, y) = draw();
  }
}

void CopySlots(const LevelProfile& p, Field& f) { layers::slot.Copy(p, f); }
void CopyChips(const LevelProfile& p, Field& f) { layers::chip.Copy(p, f); }
void CopyPowerups(const LevelProfile& p, Field& f) { layers::powerup.Copy(p, f); }
void CopyBlocks(const LevelProfile& p, Field& f) { layers::block.Copy(p, f); }
void CopyJellies(const LevelProfile& p, Field& f) { layers::jelly.Copy(p, f); }
void CopyWallsH(const LevelProfile& p, Field& f) { layers::wallH.Copy(p, f); }
void CopyWallsV(const LevelProfile& p, Field& f) { layers::wallV.Copy(p, f); }

void CopyProfile(const LevelProfile& profile, Field& field) {
  ForEachLayer([&](const auto& layer) { layer.Copy(profile, field); });
}

} // namespace chipfall
