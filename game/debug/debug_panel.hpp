#pragma once

#include "game/debug/module.hpp"

#include "engine/core/log.hpp"
#include "engine/core/math.hpp"
#include "engine/runtime_local.hpp"
#include "engine/scene/scene.hpp"

#include <charconv>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace chipfall {

// The debug overlay's record: named values published from anywhere with a static call,
// grouped into categories, plus the engine's warnings and errors and the frame rate.
// DebugPanelViewport shows it. It exists only where someone asks for it (main() makes
// it on first use), which the game does in a development run only: a normal run has
// no panel, no log receiver and no per-frame step of it.
class DebugPanel : public engine::ComponentOf<DebugPanel> {
public:
  // One published entry.
  struct Field {
    std::string name;
    std::string value;    // the published object's text form
    std::string category; // "" for none
    std::string trace;
  };

  static inline engine::SingletonRef<DebugPanel> mMain;
  // The instance: the one made before, else one found in the current scene, else a new
  // object "DebugPanel" with a DebugPanel on it. A static call from anywhere, so it
  // works on the thread's current runtime.
  static DebugPanel* main();

  std::map<std::string, Field> parameters;
  // Known categories and whether each is shown.
  std::map<std::string, bool> categories;
  // Entry names in the order they were first published.
  std::vector<std::string> keys;

  bool hideInEditMode = false; // no on-screen part in a development run
  bool visible = true;         // build the on-screen part at all
  bool hideOnAwake = true;     // the on-screen part starts locked
  bool showFPS = true;
  float lockAlphaMultiplier = 0.5f; // opacity of the locked overlay
  bool ignoreDefLog = false;        // drop the engine's warnings and errors
  bool ignoreDefLogByDefault = false;
  float fpsUpdateDelay = 0.2f; // seconds between frame-rate updates
  double fpsTime = 0.0;        // unscaled time of the last frame-rate update
  int fps = 0;
  engine::Color bgColor{0.0f, 0.5f, 1.0f, 0.5f};
  engine::Color defaultColor{1.0f, 1.0f, 1.0f, 1.0f}; // ordinary categories

  // Publishes o's text form as the entry `name`: the entry and its category are made on
  // first use (the category shown), and a later publication overwrites the value.
  // A null C string publishes nothing.
  template <class T> static void Log(const std::string& name, const T& o) { Log(name, "", o); }
  template <class T> static void Log(const std::string& name, const std::string& category, const T& o) {
    Log(name, category, "", o);
  }
  template <class T>
  static void Log(const std::string& name, const std::string& category, const std::string& trace,
                  const T& o) {
    if constexpr (std::is_pointer_v<T>)
      if (o == nullptr)
        return;
    Publish(name, category, trace, ToText(o));
  }
  static void Publish(const std::string& name, const std::string& category, const std::string& trace,
                      std::string value);

  // Removes the entry `name`, if present.
  static void Break(const std::string& name);
  // Removes every entry and every category.
  static void Clear();
  // Shows (vis) or hides every known category.
  static void TurnAll(bool vis);
  // Sets ignoreDefLog; becoming true removes the categories "Error", "Warning" and
  // "Default Log" and every entry of "Error" or "Warning".
  static void IngorDefLog(bool i);
  // "Error" and "Warning", the categories of the engine's messages.
  static bool IsDeflog(const std::string& c);

  // An engine message: errors become entries of "Error", warnings of "Warning", named by
  // the decimal of a fixed hash of trace and text (repeats share one entry); other
  // messages, and everything while ignoreDefLog, are dropped.
  void HandleLog(const std::string& logString, const std::string& stackTrace, engine::LogLevel type);

  // The entry names in showing order: categories with ordinary ones first by name, then
  // "System", "Error" and "Warning" last; within a category by name. Without
  // includeHidden, entries of hidden categories are left out.
  std::vector<std::string> OrderedKeys(bool includeHidden) const;
  // The order of categories in it: ordinary ones by name, then "System", "Error",
  // "Warning".
  static bool CategoryBefore(const std::string& a, const std::string& b);

  template <class T> static std::string ToText(const T& o) {
    using V = std::decay_t<T>;
    if constexpr (std::is_same_v<V, bool>) {
      return o ? "true" : "false";
    } else if constexpr (std::is_arithmetic_v<V>) {
      // Shortest round-trip form, the same in every locale.
      char buffer[64];
      const auto result = std::to_chars(buffer, buffer + sizeof buffer, o);
      return std::string(buffer, result.ptr);
    } else {
      return std::string(std::string_view(o));
    }
  }

protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  // The frame rate, every fpsUpdateDelay seconds of unscaled time.
  void OnUpdate() override;

private:
  void RemoveEntries(bool (*which)(const Field&));
  engine::Log::Token logToken_ = 0;
};

} // namespace chipfall
