#include "app/bot/resting_board.hpp"

#include "engine/runtime.hpp"
#include "game/board/chip.hpp"
#include "game/board/slot.hpp"
#include "game/board/slot_for_chip.hpp"
#include "game/board/slot_gravity.hpp"
#include "game/chips/kind_name.hpp"

#include <cmath>

namespace chipfall::app {

namespace {

// A chip rests in its cell when it is this close to the cell's centre.
constexpr float kRestTolerance = 1e-3f;

std::string At(long frame) { return "frame " + std::to_string(frame) + ": "; }

std::string Cell(const Slot& slot) {
  return "cell (" + std::to_string(slot.x) + "," + std::to_string(slot.y) + ")";
}

// A resting board gives gravity nothing to do: each cell's reaction, run now, hands no
// chip on. Cells sleep between changes around them, so a change that failed to wake one
// shows here as a chip that should have fallen or slid. A sound board comes out of the
// probe as it went in: the reaction draws from the game's random source and puts cells
// to sleep, so both are put back, and a replay of the play runs the same without it.
void CheckGravityRests(engine::Scene& scene, long frame, std::vector<std::string>& faults) {
  engine::Random& random = scene.World().random;
  const engine::Random drawn = random;
  for (SlotGravity* gravity : scene.FindObjectsOfType<SlotGravity>()) {
    const SlotForChip* holder = gravity->slotForChip.Get();
    const Chip* before = holder ? holder->GetChip() : nullptr;
    const bool awake = gravity->Awake();
    gravity->GravityReaction();
    if (awake)
      gravity->Wake();
    if (before && holder->GetChip() != before)
      if (const Slot* slot = gravity->slot.Get())
        faults.push_back(At(frame) + Cell(*slot) + ": gravity hands on the " + KindName(*before) +
                         " of a resting board (the cell was " + (awake ? "awake" : "asleep") + ")");
  }
  random = drawn;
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

void CheckRestingBoard(engine::Scene& scene, const std::set<int>& colours, long frame,
                       std::vector<std::string>& faults) {
  CheckGravityRests(scene, frame, faults);
  for (Chip* chip : scene.FindObjectsOfType<Chip>()) {
    const SlotForChip* holder = chip->parentSlot.Get();
    if (!holder) {
      faults.push_back(At(frame) + "a " + KindName(*chip) + " rests in no cell");
      continue;
    }
    const Slot* slot = holder->slot.Get();
    const std::string where = slot ? Cell(*slot) : std::string("a cell without its slot");
    if (holder->chip.Get() != chip)
      faults.push_back(At(frame) + where + ": its holder does not point back at its " + KindName(*chip));
    const engine::Vec3 at = chip->Object().Position();
    const engine::Vec3 centre = holder->Object().Position();
    if (std::abs(at.x - centre.x) > kRestTolerance || std::abs(at.y - centre.y) > kRestTolerance)
      faults.push_back(At(frame) + where + ": the " + KindName(*chip) + " rests off the cell's centre");
    // A Drop level's item has no colour.
    if (chip->chipType != ChipType::DropItem && !colours.contains(chip->id))
      faults.push_back(At(frame) + where + ": the " + KindName(*chip) + "'s colour " +
                       std::to_string(chip->id) + " is not one of the level's");
  }
}

} // namespace chipfall::app
