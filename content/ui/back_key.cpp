#include "content/ui/back_key.hpp"

#include "content/ui/session_buttons.hpp"
#include "engine/runtime.hpp"
#include "game/ui/page_names.hpp"
#include "game/ui/ui_server.hpp"

namespace chipfall::content {

void BackKey::OnUpdate() {
  const engine::Input& input = World().input;
  // Away from the screen, the level waits on the pause page. A phone ends a backgrounded
  // app without a word: whatever a failed save left unwritten is written now.
  if (input.WentToBackground()) {
    World().store.Save();
    if (UIServer* server = UIServer::main.Get(); server && server->currentPage == pages::kField)
      server->ShowPage(pages::kPause);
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
  if (page == pages::kField || page == pages::kPause) {
    TogglePause();
  } else if (page == pages::kNoMoreMoves || page == pages::kNoMoreTime) {
    ContinueLevel(); // as its "give up" button
  } else if (page == pages::kLevelList) {
    if (canQuit && server->HasPage(pages::kQuitAsk))
      server->ShowPage(pages::kQuitAsk);
  } else if (page == pages::kYouWin || page == pages::kYouLose || page == pages::kQuitAsk) {
    server->ShowPage(pages::kLevelList);
  } else if (!server->previousPage.empty() && server->previousPage != page) {
    // A page of its own (settings, a booster's page): back to where it was opened.
    server->ShowPreviousPage();
  } else {
    server->ShowPage(pages::kLevelList);
  }
}

void BackKey::TogglePause() {
  UIServer* server = UIServer::main.Get();
  if (!server)
    return;
  if (server->currentPage == pages::kField)
    server->ShowPage(pages::kPause);
  else if (server->currentPage == pages::kPause)
    server->ShowPage(pages::kField);
}

} // namespace chipfall::content
