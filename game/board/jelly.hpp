#pragma once

#include "game/board/module.hpp"

#include "engine/render/sprite.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/scene.hpp"

#include <cstdint>
#include <vector>

namespace chipfall {

// A jelly layer under a cell's chip; loses one level every time the chip of its cell is
// destroyed. Reached through its cell (Slot::jelly).
class Jelly : public engine::ComponentOf<Jelly> {
public:
  int32_t level = 1;
  // Sprite for each level: entry level - 1 is shown.
  std::vector<engine::SpritePtr> sprites;
  engine::Ref<engine::SpriteRenderer> sr;

  // Removes one layer; also the message "JellyCrush". No per-event guard.
  void JellyCrush();

  const engine::OperationTable* Operations() const override;

protected:
  void OnStart() override;

private:
  void ShowLevel();
};

} // namespace chipfall
