#include "game/ui/ui_server.hpp"

#include "engine/runtime.hpp"
#include "game/ui/game_pause_object.hpp"

namespace chipfall {

PageKeyError::PageKeyError(const std::string& page)
    : std::out_of_range("no page \"" + page + "\""), page_(page) {}

void UIServer::OnCreate() {
  main = this;
  // Count again what this scene has, so markers of a scene cleared without their disable
  // step do not keep the game running or stopped.
  int live = 0;
  for (GamePauseObject* marker : World().scene.FindObjectsOfType<GamePauseObject>())
    if (marker->IsActiveAndEnabled())
      ++live;
  *GamePauseObject::activeObjectsCount = live;
}

void UIServer::OnStart() {
  ArraysConvertation();
  for (auto& [name, panel] : dPanels)
    if (panel)
      panel->Object().SetActive(false);
  ShowPage(defaultPage);
}

void UIServer::ArraysConvertation() {
  dPanels.clear();
  dPages.clear();
  for (CPanel* panel : Object().GetComponentsInChildren<CPanel>(true)) {
    const std::string& name = panel->Object().Name();
    if (!dPanels.emplace(name, panel).second)
      throw PageDefinitionError("two panels are named \"" + name + "\"");
  }
  for (const Page& page : pages) {
    std::map<std::string, bool> set;
    for (const std::string& panel : page.panels)
      set[panel] = true;
    if (!dPages.emplace(page.name, std::move(set)).second)
      throw PageDefinitionError("two pages are named \"" + page.name + "\"");
  }
}

void UIServer::ShowPage(const std::string& name) {
  // A copy: the name may be previousPage itself (ShowPreviousPage), which changes below.
  const std::string p = name;
  if (p == currentPage)
    return;
  // Looked up before anything changes, so a bad name leaves the screen and the page
  // history as they were.
  const auto found = dPages.find(p);
  if (found == dPages.end())
    throw PageKeyError(p);
  const std::map<std::string, bool> set = found->second;
  previousPage = currentPage;
  currentPage = p;
  // A snapshot: a panel's steps may create or destroy objects.
  const auto panels = dPanels;
  for (const auto& [name, ref] : panels) {
    CPanel* panel = ref.Get();
    if (!panel || set.count("?" + name))
      continue;
    panel->SetActive(set.count(name) != 0);
  }
}

void UIServer::HideAll() {
  const auto panels = dPanels;
  for (const auto& [name, ref] : panels)
    if (CPanel* panel = ref.Get())
      panel->SetActive(false);
}

void UIServer::SetPause(bool p) {
  if (UIServer* ui = main.Get())
    ui->World().time.timeScale = p ? 0.0f : 1.0f;
}

} // namespace chipfall
