#pragma once

#include "engine/runtime_local.hpp"
#include "engine/scene/scene.hpp"
#include "game/ui/module.hpp"

namespace chipfall {

// Marks an object during whose display the game runs: the time scale is 1 while at
// least one marker is enabled and 0 while none is.
class GamePauseObject : public engine::ComponentOf<GamePauseObject> {
public:
  // Enables minus disables of every marker of the runtime.
  static inline engine::RuntimeLocal<int> activeObjectsCount;

  // Sets the pause through UIServer::main from the count; nothing without one.
  static void PauseUpdate();

protected:
  void OnEnable() override;
  void OnDisable() override;
};

} // namespace chipfall
