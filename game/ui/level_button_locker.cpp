/*
 * Derives the lock from a stored win and applies it to both element lists and the clickable
 * widget. UnlockAllLevels writes the same keys that OnEnable reads, so a button already on screen
 * changes only when it is next enabled.
 */
#include "game/ui/level_button_locker.hpp"

#include "engine/runtime.hpp"

#include <string>

namespace chipfall {

void LevelButtonLocker::OnCreate() {
  level = Object().GetComponent<LevelButton>();
  button = Object().GetComponent<engine::Button>();
}

void LevelButtonLocker::OnEnable() {
  const LevelButton* owner = level.Get();
  num = owner ? owner->GetNumber() : Object().SiblingIndex() + 1;
  // Button 5 reads "Complete_4", where an absent win reads as 0. The num >= 2 test comes first, so
  // button 1 reads no key.
  bool locked =
      num >= 2 && !alwaysUnlocked && World().store.GetInt("Complete_" + std::to_string(num - 1)) == 0;
  if (locked && World().app.isEditor) {
    locked = false;
    World().log.Info("Level " + std::to_string(num) +
                     " was unlocked because application was run in editor mode.");
  }
  locked_ = locked;
  for (const auto& element : lockedElements)
    if (engine::SceneObject* o = element.Get())
      o->SetActive(locked);
  for (const auto& element : unlockedElements)
    if (engine::SceneObject* o = element.Get())
      o->SetActive(!locked);
  if (engine::Button* widget = button.Get())
    widget->SetEnabled(!locked);
}

void LevelButtonLocker::UnlockAllLevels() {
  const int count = LevelButton::Count();
  // Without this return, begin() below would be dereferenced on an empty map.
  if (count == 0)
    return;
  // Count() kept only the live buttons; any of them leads to the runtime's store.
  engine::KeyValueStore& store = LevelButton::all->begin()->second->World().store;
  for (int n = 1; n <= count; ++n)
    store.SetInt("Complete_" + std::to_string(n), 1);
}

} // namespace chipfall
