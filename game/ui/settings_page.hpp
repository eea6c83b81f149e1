#pragma once

#include "game/ui/module.hpp"

#include "engine/runtime_local.hpp"
#include "engine/scene/scene.hpp"
#include "game/text/localized_text.hpp"
#include "game/ui/page_names.hpp"

#include <string>

namespace chipfall {

// The settings page's controller: each button calls one of its operations, which
// changes the setting, applies it at once, keeps it in the store and rewrites the
// captions. Opened over the level list or the pause page, it goes back to that page.
class SettingsPage : public engine::ComponentOf<SettingsPage> {
public:
  static inline engine::SingletonRef<SettingsPage> main;
  static constexpr int kVolumeStep = 10;

  engine::Ref<LocalizedText> musicToggle;
  engine::Ref<LocalizedText> musicLevel;
  engine::Ref<LocalizedText> soundToggle;
  engine::Ref<LocalizedText> soundLevel;
  engine::Ref<LocalizedText> language;
  // The page to go back to.
  std::string openedFrom = pages::kLevelList;

  // Shows the page "Settings" over the current one.
  static void Open();
  void Back();

  void ToggleMusic();
  void ChangeMusicVolume(int delta);
  void ToggleSound();
  void ChangeSoundVolume(int delta);
  void ToggleLanguage();

protected:
  void OnCreate() override;
  void OnEnable() override;

private:
  void Show();
};

} // namespace chipfall
