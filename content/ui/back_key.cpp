#include "content/ui/back_key.hpp"

#include "content/ui/session_buttons.hpp"
#include "engine/runtime.hpp"
#include "game/ui/ui_server.hpp"

namespace chipfall::content {

void BackKey::OnUpdate() {
  const engine::Input& input = World().input;
  // Away from the screen, the level waits on the pause page.
  if (input.WentToBackground()) {
    if (UIServer* server = UIServer::main.Get(); server && server->currentPage == "Field")
      server->ShowPage("Pause");
  } else if (input.GetKeyDown(engine::GameKey::Back))
    Back();
  else if (input.GetKeyDown(engine::GameKey::Pause))
    TogglePause();
}

void BackKey::Back() {
  UIServer* server = UIServer::main.Get();
  if (!server)
    return;
  const std::string& page = server->currentPage;
  if (page == "Field" || page == "Pause") {
    TogglePause();
  } else if (page == "NoMoreMoves" || page == "NoMoreTime") {
    ContinueLevel(); // as its "give up" button
  } else if (page == "LevelList") {
    if (canQuit && server->HasPage("QuitAsk"))
      server->ShowPage("QuitAsk");
  } else if (page == "YouWin" || page == "YouLose" || page == "QuitAsk") {
    server->ShowPage("LevelList");
  } else if (!server->previousPage.empty() && server->previousPage != page) {
    // A page of its own (settings, a booster's page): back to where it was opened.
    server->ShowPreviousPage();
  } else {
    server->ShowPage("LevelList");
  }
}

void BackKey::TogglePause() {
  UIServer* server = UIServer::main.Get();
  if (!server)
    return;
  if (server->currentPage == "Field")
    server->ShowPage("Pause");
  else if (server->currentPage == "Pause")
    server->ShowPage("Field");
}

} // namespace chipfall::content
