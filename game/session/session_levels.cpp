#include "game/level/level_profile.hpp"
#include "game/session/session_assistant.hpp"
#include "game/ui/level_button.hpp"

namespace chipfall {

void SessionAssistant::PlayNextLevel() {
  if (!LevelProfile::main)
    return;
  // After the last level comes the first; no profile's number changes.
  LevelButton* next = LevelButton::Find(LevelProfile::main->level + 1);
  if (!next)
    next = LevelButton::Find(1);
  if (next)
    next->LoadLevel();
}

void SessionAssistant::RestartLevel() {
  if (!LevelProfile::main)
    return;
  if (LevelButton* button = LevelButton::Find(LevelProfile::main->level))
    button->LoadLevel();
}

} // namespace chipfall
