#pragma once

#include "game/ui/module.hpp"

#include "engine/render/ui/button.hpp"
#include "engine/scene/scene.hpp"
#include "game/ui/level_button.hpp"

#include <cstdint>
#include <vector>

namespace chipfall {

// Locks a level button until the level before it has been won ("Complete_" + (n - 1) is
// not 0). Level 1 is never locked. The lock is worked out each time the button is
// shown, so a win while the list is hidden unlocks the next level when it opens again.
// A development run (the editor flag) leaves every button unlocked, with a log line.
// A locked button looks greyed out, and a press on it shakes it with a sound.
class LevelButtonLocker : public engine::ComponentOf<LevelButtonLocker> {
public:
  // The button and the clickable widget on the same object, found on creation.
  engine::Ref<LevelButton> level;
  engine::Ref<engine::Button> button;
  // The level number, recorded when shown.
  int32_t num = 0;
  // Never locked.
  bool alwaysUnlocked = false;
  // Shown while locked, and while unlocked.
  std::vector<engine::Ref<engine::SceneObject>> lockedElements;
  std::vector<engine::Ref<engine::SceneObject>> unlockedElements;

  // Whether the button was left locked the last time it was shown.
  bool Locked() const { return locked_; }

  // Stores 1 under "Complete_" + n for every n from 1 to the number of level buttons.
  static void UnlockAllLevels();

  // The tint of a locked button's picture.
  static constexpr engine::Color lockedTint{0.45f, 0.45f, 0.5f, 0.85f};

protected:
  void OnCreate() override;
  void OnEnable() override;
  // Watches for a press on the locked button.
  void OnUpdate() override;

private:
  engine::Routine Shake();
  bool locked_ = false;
  bool shaking_ = false;
};

} // namespace chipfall
