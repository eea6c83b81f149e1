#pragma once

#include "engine/runtime_local.hpp"
#include "engine/scene/scene.hpp"
#include "game/ui/cpanel.hpp"
#include "game/ui/module.hpp"

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace chipfall {

// A page name that no page carries. It ends the calling operation; the engine logs it
// when it escapes a frame step or a routine.
class PageKeyError : public std::out_of_range {
public:
  explicit PageKeyError(const std::string& page);
  const std::string& Page() const { return page_; }

private:
  std::string page_;
};

// A fault in the authored pages: two panels with one object name, or two pages with one
// name.
class PageDefinitionError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// The page controller. A page is a named set of panels shown together; showing a page
// shows its panels and hides every other panel under this controller. A panel name with
// the prefix "?" leaves that panel as it is. Screens are switched only through ShowPage.
class UIServer : public engine::ComponentOf<UIServer> {
public:
  // One page: its name and the names of its panels (scene object names, "?" allowed).
  struct Page {
    std::string name;
    std::vector<std::string> panels;
  };

  static inline engine::SingletonRef<UIServer> main;

  // Shown before the first frame.
  std::string defaultPage;
  std::vector<Page> pages;

  // Every panel under the controller (inactive ones included), by object name.
  std::map<std::string, engine::Ref<CPanel>> dPanels;
  // Panel name sets by page name, built from pages.
  std::map<std::string, std::map<std::string, bool>> dPages;

  std::string currentPage;
  std::string previousPage;

  // Collects the panels and builds the page sets. Throws PageDefinitionError for a
  // panel or page name used twice.
  void ArraysConvertation();

  // Shows the page's panels and hides the others; nothing when p is already current.
  // Throws PageKeyError for a name that no page has.
  void ShowPage(const std::string& p);
  void ShowPreviousPage() { ShowPage(previousPage); }
  // Hides every panel with its hide clip; currentPage and previousPage stay.
  void HideAll();
  // Time scale of main's runtime 0 when p is true, 1 otherwise; nothing without main.
  static void SetPause(bool p);

  bool HasPage(const std::string& p) const { return dPages.count(p) != 0; }

protected:
  void OnCreate() override;
  // Builds the maps, hides every panel at once and shows defaultPage.
  void OnStart() override;
};

} // namespace chipfall
