/*
 * Changes the shared count before recomputing the pause, so disabling one of two enabled markers
 * keeps the game running.
 */
#include "game/ui/game_pause_object.hpp"

#include "game/ui/ui_server.hpp"

namespace chipfall {

void GamePauseObject::OnEnable() {
  ++*activeObjectsCount;
  PauseUpdate();
}

void GamePauseObject::OnDisable() {
  --*activeObjectsCount;
  PauseUpdate();
}

void GamePauseObject::PauseUpdate() {
  if (UIServer::main)
    UIServer::SetPause(*activeObjectsCount == 0);
}

} // namespace chipfall
