#include "game/ui/level_button_locker.hpp"

#include "engine/render/ui/event_system.hpp"
#include "engine/render/ui/graphic.hpp"
#include "engine/render/ui/rect_transform.hpp"
#include "engine/runtime.hpp"
#include "game/audio/audio_assistant.hpp"
#include "game/ui/shake.hpp"

#include <string>

namespace chipfall {

void LevelButtonLocker::OnCreate() {
  level = Object().GetComponent<LevelButton>();
  button = Object().GetComponent<engine::Button>();
}

void LevelButtonLocker::OnEnable() {
  const LevelButton* owner = level.Get();
  num = owner ? owner->GetNumber() : Object().SiblingIndex() + 1;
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
  if (auto* image = Object().GetComponent<engine::Image>())
    image->color = locked ? lockedTint : engine::Color{1.0f, 1.0f, 1.0f, 1.0f};
}

void LevelButtonLocker::OnUpdate() {
  if (!locked_ || shaking_)
    return;
  const engine::PointerState p = engine::ReadPointer(World().input);
  const auto* rect = Object().GetComponent<engine::RectTransform>();
  if (!p.down || !rect || !rect->ScreenRectangle().Contains(p.position))
    return;
  // Not through a page laid over the list.
  if (engine::EventSystem::ButtonAt(p.position))
    return;
  AudioAssistant::Shot("SwapFailed");
  StartRoutine(Shake());
}

engine::Routine LevelButtonLocker::Shake() {
  shaking_ = true;
  co_await ShakeToAndFro(*this);
  shaking_ = false;
}

void LevelButtonLocker::UnlockAllLevels() {
  const int count = LevelButton::Count();
  if (count == 0)
    return;
  // Count() kept only the live buttons; any of them leads to the runtime's store.
  engine::KeyValueStore& store = LevelButton::all->begin()->second->World().store;
  // A completed level stays completed whatever another game saves (the larger value).
  const engine::KeyValueStore::SaveHold oneSave(store);
  for (int n = 1; n <= count; ++n)
    store.RaiseInt("Complete_" + std::to_string(n), 1);
}

} // namespace chipfall
