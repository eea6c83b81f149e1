#pragma once

#include "game/board/module.hpp"

#include "engine/render/sprite.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/scene.hpp"

#include <cstdint>
#include <vector>

namespace chipfall {

class Slot;

// A blocker: fills its cell so that no chip enters it, and loses one level per board
// event in which it is hit. At level 0 it goes and the cell takes chips again.
class Block : public engine::ComponentOf<Block> {
public:
  engine::Ref<Slot> slot;
  int32_t level = 1;
  // Sprite for each level: entry level - 1 is shown.
  std::vector<engine::SpritePtr> sprites;
  engine::Ref<engine::SpriteRenderer> sr;
  // Event count at which the blocker was made or last hit.
  int32_t eventCountBorn = 0;

  // Called by the builder once slot and level are set: makes the cell a non-gravity cell.
  void Initialize();
  // One hit; also the message "BlockCrush".
  void BlockCrush();

  const engine::OperationTable* Operations() const override;

private:
  void ShowLevel();
};

} // namespace chipfall
