#pragma once

#include "game/ui/module.hpp"

#include "engine/core/math.hpp"
#include "engine/scene/scene.hpp"

#include <string>

namespace chipfall {

class TargetRow;

// A chip taken for an order, flying from where it left the board to its order's icon in
// the bar's row of targets, shrinking on the way; the row counts it down when it lands.
// Positions and sizes are in the row's canvas units, from its lower-left corner. Moves on
// the game's clock, so a paused game holds it where it is.
class TargetFlight : public engine::ComponentOf<TargetFlight> {
public:
  static constexpr float kSeconds = 0.45f;

  engine::Vec2 from;
  engine::Vec2 to;
  engine::Vec2 sizeFrom;
  engine::Vec2 sizeTo;
  std::string icon;
  engine::Ref<TargetRow> row;

protected:
  void OnUpdate() override;

private:
  float elapsed_ = 0.0f;
};

} // namespace chipfall
