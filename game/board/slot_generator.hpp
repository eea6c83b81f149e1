#pragma once

#include "game/board/module.hpp"

#include "engine/scene/scene.hpp"

namespace chipfall {

class Chip;
class Slot;
class SlotForChip;

// Refills the board from the top: creates a new plain chip whenever its top-row cell is
// empty, or a Drop level's item when its schedule says one is due (DropSchedule). Below
// the top row it removes itself the first time it would act, unless auto is set.
class SlotGenerator : public engine::ComponentOf<SlotGenerator> {
public:
  engine::Ref<Slot> slot;
  engine::Ref<SlotForChip> slotForChip;
  // The cell's chip at the last check.
  engine::Ref<Chip> chip;
  // Works in any row, not only the top one. (The flag is called auto; that word is
  // taken in C++, hence the underscore.)
  bool auto_ = false;
  // Game time of the last spawn (or of the self-removal); the first spawn is not delayed.
  float lastTime = -10.0f;
  // Shortest time between two spawns, seconds.
  float delay = 0.15f;

  // How far above the cell's centre a new chip starts.
  static constexpr float spawnHeight = 0.2f;

protected:
  void OnCreate() override;
  // The spawn step.
  void OnUpdate() override;
};

} // namespace chipfall
