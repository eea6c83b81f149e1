/*
 * Starts a level from the first OnStart: the matching list button is pressed if found, otherwise
 * the held profile is started directly.
 */
#include "content/ui/level_autostart.hpp"

#include "engine/runtime.hpp"
#include "game/ui/level_button.hpp"

namespace chipfall::content {

void LevelAutostart::OnStart() {
  World().scene.Destroy(&Object());
  if (LevelButton* button = buttonNumber > 0 ? LevelButton::Find(buttonNumber) : nullptr) {
    button->LoadLevel();
    return;
  }
  if (profile)
    LevelButton::StartLevel(profile);
}

void StartLevelOnFirstFrame(engine::Scene& scene, const LevelProfile& profile, int buttonNumber) {
  auto* start = scene.CreateObject("LevelAutostart")->AddComponent<LevelAutostart>();
  // A private copy, so resetting its level number below leaves the caller's profile untouched.
  start->profile = std::make_shared<LevelProfile>(profile);
  start->profile->level = 0;
  start->buttonNumber = buttonNumber;
}

} // namespace chipfall::content
