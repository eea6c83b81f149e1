#pragma once

#include "game/platform/module.hpp"

#include "engine/scene/component.hpp"

namespace chipfall {

// Shows an interstitial in the first frame of every showing of its object but the first
// (with IsOpen left true in the scene; false asks for one at the first showing too).
class AdInterstitialScript : public engine::ComponentOf<AdInterstitialScript> {
public:
  bool IsOpen = true;

protected:
  void OnUpdate() override;
  void OnDisable() override;
};

} // namespace chipfall
