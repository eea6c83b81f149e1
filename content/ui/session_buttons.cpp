/*
 * Forwards page button presses to the current UIServer or SessionAssistant. Both are looked up
 * through their static main pointer at the time of the press, so these functions hold no state and
 * can be bound before either object exists.
 */
#include "content/ui/session_buttons.hpp"

#include "game/session/session_assistant.hpp"
#include "game/ui/ui_server.hpp"

namespace chipfall::content {

void ShowPageSafely(const std::string& page) {
  if (UIServer::main)
    UIServer::main->ShowPage(page);
}

void AddExtraMoves() {
  if (SessionAssistant::main)
    SessionAssistant::main->AddExtraMoves();
}

void AddExtraTime() {
  if (SessionAssistant::main)
    SessionAssistant::main->AddExtraTime();
}

void ContinueLevel() {
  if (SessionAssistant::main)
    SessionAssistant::main->Continue();
}

void QuitLevel() {
  if (SessionAssistant::main)
    SessionAssistant::main->Quit();
}

void NextLevel() {
  if (SessionAssistant::main)
    SessionAssistant::main->PlayNextLevel();
}

void RestartLevel() {
  if (SessionAssistant::main)
    SessionAssistant::main->RestartLevel();
}

} // namespace chipfall::content
