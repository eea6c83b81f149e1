#pragma once

#include "engine/scene/scene.hpp"
#include "game/level/level_profile.hpp"

#include <memory>

namespace chipfall::content {

// Starts one level before the first frame, once the pages are in place, as if its
// button had been pressed: the level list's own button when one carries the same level
// number, otherwise the profile as given (numbered 0, so "next level" leads to level 1).
// Then removes itself.
class LevelAutostart : public engine::ComponentOf<LevelAutostart> {
public:
  std::shared_ptr<LevelProfile> profile;
  // The number of the list's button to press; 0 for none.
  int buttonNumber = 0;

protected:
  void OnStart() override;
};

// Puts a LevelAutostart into the scene; create it after BuildInterface.
void StartLevelOnFirstFrame(engine::Scene& scene, const LevelProfile& profile, int buttonNumber);

} // namespace chipfall::content
