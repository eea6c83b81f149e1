#pragma once

#include "game/boosters/module.hpp"

#include "engine/scene/scene.hpp"
#include "game/boosters/busy_flag.hpp"

namespace chipfall {

// The shake booster: the board is reshuffled (SessionAssistant::Shuffle(true)). Started
// by the message BoosterActivate that its button sends to its own object.
class BoosterShake : public engine::ComponentOf<BoosterShake> {
public:
  // A run goes on; a second press meanwhile does nothing.
  static inline BusyFlag busy;

  // Starts the routine unless one runs.
  void BoosterActivate();
  // Named as the free bombs' routine is. The shuffle itself runs on the session, with
  // the level's other routines, so a button hidden mid-shuffle cannot leave the cells
  // gathered in the centre; this routine only waits for it.
  engine::Routine CreatingBombs();

  const engine::OperationTable* Operations() const override;
};

} // namespace chipfall
