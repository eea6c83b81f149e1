#include "app/bot/resting_board.hpp"

#include "game/board/chip.hpp"
#include "game/board/slot.hpp"
#include "game/board/slot_for_chip.hpp"

#include <cmath>

namespace chipfall::app {

namespace {

// A chip rests in its cell when it is this close to the cell's centre.
constexpr float kRestTolerance = 1e-3f;

std::string At(long frame) { return "frame " + std::to_string(frame) + ": "; }

std::string Cell(const Slot& slot) {
  return "cell (" + std::to_string(slot.x) + "," + std::to_string(slot.y) + ")";
}

} // namespace

std::set<int> LevelColours(const engine::Scene& scene, int chipCount) {
  std::set<int> colours;
  for (int id = 0; id < chipCount; ++id)
    colours.insert(id);
  for (const Chip* chip : scene.FindObjectsOfType<Chip>())
    colours.insert(chip->id);
  return colours;
}

void CheckRestingBoard(const engine::Scene& scene, const std::set<int>& colours, long frame,
                       std::vector<std::string>& faults) {
  for (Chip* chip : scene.FindObjectsOfType<Chip>()) {
    const SlotForChip* holder = chip->parentSlot.Get();
    if (!holder) {
      faults.push_back(At(frame) + "a " + chip->chipType + " rests in no cell");
      continue;
    }
    const Slot* slot = holder->slot.Get();
    const std::string where = slot ? Cell(*slot) : std::string("a cell without its slot");
    if (holder->chip.Get() != chip)
      faults.push_back(At(frame) + where + ": its holder does not point back at its " + chip->chipType);
    const engine::Vec3 at = chip->Object().Position();
    const engine::Vec3 centre = holder->Object().Position();
    if (std::abs(at.x - centre.x) > kRestTolerance || std::abs(at.y - centre.y) > kRestTolerance)
      faults.push_back(At(frame) + where + ": the " + chip->chipType + " rests off the cell's centre");
    if (!colours.contains(chip->id))
      faults.push_back(At(frame) + where + ": the " + chip->chipType + "'s colour " +
                       std::to_string(chip->id) + " is not one of the level's");
  }
}

} // namespace chipfall::app
