#pragma once

#include "game/debug/module.hpp"

#include "engine/core/math.hpp"
#include "engine/render/ui/button.hpp"
#include "engine/render/ui/canvas.hpp"
#include "engine/render/ui/graphic.hpp"
#include "engine/render/ui/rect_transform.hpp"
#include "engine/scene/routine.hpp"
#include "engine/scene/scene.hpp"
#include "game/debug/debug_panel_field.hpp"

#include <map>
#include <string>
#include <vector>

namespace chipfall {

// The debug overlay on screen, built in code on the DebugPanel's object: a canvas
// "ViewportDebugPanel" over everything, with a "Panel" holding a "Controls" bar (the
// buttons "Lock", "Clear", "IgnoreDefLog", "ShowAll", "HideAll"), the category buttons
// in "Categories" and one DebugPanelField per entry in "Fields". Locked, it shows only
// the lock button and the entries, at lockAlphaMultiplier opacity, and presses on it
// reach the game beneath; unlocked it is opaque and takes them. F12 or the backquote key
// shows and hides the whole overlay.
//
// The texts use the UI font the game draws every text with (the backend's), not the
// "Arial.ttf" of other engines.
class DebugPanelViewport : public engine::ComponentOf<DebugPanelViewport> {
public:
  engine::Ref<engine::RectTransform> categoriesRect;
  engine::Ref<engine::RectTransform> fieldsRect;
  engine::Ref<engine::Button> lockButton;
  engine::Ref<engine::Button> clearButton;
  engine::Ref<engine::Button> ignoreButton;
  engine::Ref<engine::Button> showAllButton;
  engine::Ref<engine::Button> hideAllButton;
  engine::Ref<engine::Image> ignoreButtonImg;
  engine::Ref<engine::CanvasGroup> panelGroup; // the panel: presses pass or not
  engine::Ref<engine::CanvasGroup> rootGroup;  // the whole overlay: its opacity
  bool uiLock = false;
  // The entries or the shown categories changed: they are ordered again a frame later.
  bool fieldsListChanged = false;
  std::map<std::string, engine::Ref<engine::Button>> categories;
  std::map<std::string, engine::Ref<DebugPanelField>> fields;
  // The entries on screen, in their order.
  std::vector<std::string> keys;

  engine::Color systemColor{0.4f, 1.0f, 0.6f, 1.0f};
  engine::Color warningColor{0.9f, 0.9f, 0.4f, 1.0f};
  engine::Color errorColor{1.0f, 0.4f, 0.4f, 1.0f};

  // Locks (l) or unlocks the overlay.
  void Lock(bool l);
  // Shows or hides the whole overlay (the keys do this).
  void Show(bool shown);
  bool Shown() const;
  // The colour of a category's entries.
  engine::Color CategoryColor(const std::string& category) const;

protected:
  void OnCreate() override;
  void OnUpdate() override;

private:
  void Build();
  void FollowEntries();
  void FollowCategories();
  void StyleCategoryButton(const std::string& category, bool shown);
  // The ignore button in the system colour while the engine log is ignored.
  void PaintIgnoreButton();
  // Orders the entries and lays the panel out, a frame after a change.
  engine::Routine OrderFields();
  void Layout();

  engine::Ref<engine::SceneObject> canvas_;
  engine::Ref<engine::RectTransform> panelRect_;
  bool ordering_ = false;
};

} // namespace chipfall
