/*
 * Asks the platform bridge for one interstitial per showing: OnUpdate sets the flag, and OnDisable
 * clears it for the next showing.
 */
#include "game/platform/ad_interstitial_script.hpp"

#include "engine/scene/scene_object.hpp"
#include "game/platform/platform_component.hpp"

namespace chipfall {

void AdInterstitialScript::OnUpdate() {
  if (IsOpen)
    return;
  IsOpen = true;
  PlatformComponent::Instance(Object().GetScene()).ShowInterstitial();
}

void AdInterstitialScript::OnDisable() { IsOpen = false; }

} // namespace chipfall
