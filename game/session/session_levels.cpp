#include "game/level/level_profile.hpp"
#include "game/session/session_assistant.hpp"
#include "game/ui/level_button.hpp"
#include "game/ui/page_names.hpp"
#include "game/ui/ui_server.hpp"

namespace chipfall {

void SessionAssistant::PlayNextLevel() {
  if (!LevelProfile::main)
    return;
  // After the last level a page says that all are done; no profile's number changes.
  if (LevelButton* next = LevelButton::Find(LevelProfile::main->level + 1))
    next->LoadLevel();
  else if (UIServer* ui = UIServer::main.Get(); ui && ui->HasPage(pages::kAllDone))
    ui->ShowPage(pages::kAllDone);
  else if (LevelButton* first = LevelButton::Find(1))
    first->LoadLevel();
}

void SessionAssistant::RestartLevel() {
  if (!LevelProfile::main)
    return;
  // A level played from its file has no button (level 0): it starts again as it is.
  if (LevelButton* button = LevelButton::Find(LevelProfile::main->level))
    button->LoadLevel();
  else
    StartLevel(LevelProfile::main);
}

} // namespace chipfall
