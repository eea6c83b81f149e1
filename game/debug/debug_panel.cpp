/*
 * Keeps a store of named text values that static calls write to, finding or creating the one panel
 * through main(). Publish fills three collections that must agree: the entries by name, their
 * names in order of first publication, and the known categories with their visibility. The engine
 * log and the frame-rate step feed the same store, the log only while the panel is subscribed.
 * OrderedKeys turns the store into a sorted, filtered list for display.
 */
#include "game/debug/debug_panel.hpp"

#include "engine/core/fixed_hash.hpp"
#include "engine/runtime.hpp"
#include "game/debug/debug_panel_viewport.hpp"

#include <algorithm>
#include <cmath>

namespace chipfall {

namespace {

constexpr const char* kError = "Error";
constexpr const char* kWarning = "Warning";
constexpr const char* kSystem = "System";

// Ordinary categories first, then "System", "Error", and "Warning" last.
int CategoryRank(const std::string& c) {
  if (c == kSystem)
    return 1;
  if (c == kError)
    return 2;
  if (c == kWarning)
    return 3;
  return 0;
}

} // namespace

DebugPanel* DebugPanel::main() {
  if (DebugPanel* panel = mMain.Get())
    return panel;
  engine::Scene& scene = engine::TheScene();
  if (DebugPanel* found = scene.FindObjectOfType<DebugPanel>()) {
    mMain = found;
    return found;
  }
  return scene.CreateObject("DebugPanel")->AddComponent<DebugPanel>();
}

void DebugPanel::OnCreate() {
  // Set before the rest, since IngorDefLog and the viewport reach the panel through main(), which
  // would otherwise have to search for it.
  mMain = this;
  Object().SetAsFirstSibling();
  IngorDefLog(ignoreDefLogByDefault);
  // Tested once, at creation: changing visible or hideInEditMode later neither adds nor removes
  // the viewport.
  if (visible && !(hideInEditMode && World().app.isEditor))
    Object().AddComponent<DebugPanelViewport>();
}

void DebugPanel::OnEnable() {
  // The receiver holds a bare this, so it must not outlive the panel; the kept token lets
  // OnDisable end it.
  logToken_ = World().log.Subscribe(
      [this](const engine::LogEntry& entry) { HandleLog(entry.text, "", entry.level); });
}

void DebugPanel::OnDisable() {
  World().log.Unsubscribe(logToken_);
  logToken_ = 0;
}

void DebugPanel::OnUpdate() {
  if (!showFPS)
    return;
  const engine::Time& time = World().time;
  if (time.unscaledTime <= fpsTime + fpsUpdateDelay || time.unscaledDeltaTime <= 0.0f)
    return;
  fpsTime = time.unscaledTime;
  // The rate of this single frame, not an average: a frame of 0.02 s gives 50.
  fps = static_cast<int>(std::lround(1.0f / time.unscaledDeltaTime));
  Log("FPS", kSystem, fps);
}

void DebugPanel::Publish(const std::string& name, const std::string& category, const std::string& trace,
                         std::string value) {
  DebugPanel* panel = main();
  auto [it, isNew] = panel->parameters.try_emplace(name);
  if (isNew)
    panel->keys.push_back(name);
  Field& field = it->second;
  field.name = name;
  field.value = std::move(value);
  field.category = category;
  field.trace = trace;
  // try_emplace leaves a known category as it is, so publishing into a hidden one does not show it
  // again.
  panel->categories.try_emplace(category, true);
}

void DebugPanel::Break(const std::string& name) {
  DebugPanel* panel = main();
  if (panel->parameters.erase(name))
    std::erase(panel->keys, name);
}

void DebugPanel::Clear() {
  DebugPanel* panel = main();
  panel->parameters.clear();
  panel->keys.clear();
  panel->categories.clear();
}

void DebugPanel::TurnAll(bool vis) {
  for (auto& [category, shown] : main()->categories)
    shown = vis;
}

void DebugPanel::IngorDefLog(bool i) {
  DebugPanel* panel = main();
  panel->ignoreDefLog = i;
  if (!i)
    return;
  for (const char* c : {kError, kWarning, "Default Log"})
    panel->categories.erase(c);
  panel->RemoveEntries([](const Field& f) { return IsDeflog(f.category); });
}

bool DebugPanel::IsDeflog(const std::string& c) { return c == kError || c == kWarning; }

void DebugPanel::RemoveEntries(bool (*which)(const Field&)) {
  // The names go first: the test looks each one up with at(), which throws once its entry is
  // erased.
  std::erase_if(keys, [&](const std::string& name) { return which(parameters.at(name)); });
  std::erase_if(parameters, [&](const auto& entry) { return which(entry.second); });
}

void DebugPanel::HandleLog(const std::string& logString, const std::string& stackTrace,
                           engine::LogLevel type) {
  if (ignoreDefLog || type == engine::LogLevel::Info)
    return;
  const std::string name = std::to_string(engine::Fnv1a32(stackTrace + logString));
  Log(name, type == engine::LogLevel::Error ? kError : kWarning, stackTrace, logString);
}

bool DebugPanel::CategoryBefore(const std::string& a, const std::string& b) {
  const int ra = CategoryRank(a);
  const int rb = CategoryRank(b);
  // Rank outweighs the name: "System" (1) follows an ordinary "Zoom" (0), though S sorts before Z.
  return ra != rb ? ra < rb : a < b;
}

std::vector<std::string> DebugPanel::OrderedKeys(bool includeHidden) const {
  std::vector<const Field*> shown;
  for (const auto& [name, field] : parameters) {
    const auto category = categories.find(field.category);
    // A category missing from the map counts as shown.
    if (includeHidden || category == categories.end() || category->second)
      shown.push_back(&field);
  }
  std::sort(shown.begin(), shown.end(), [](const Field* a, const Field* b) {
    if (a->category != b->category)
      return CategoryBefore(a->category, b->category);
    return a->name < b->name;
  });
  std::vector<std::string> names;
  names.reserve(shown.size());
  for (const Field* f : shown)
    names.push_back(f->name);
  return names;
}

} // namespace chipfall
