#include "game/platform/ad_banner_script.hpp"

#include "engine/scene/scene_object.hpp"
#include "game/platform/platform_component.hpp"

namespace chipfall {

void AdBannerScript::OnUpdate() {
  if (isOpen)
    return;
  isOpen = true;
  PlatformComponent::Instance(Object().GetScene()).ShowBanner();
}

void AdBannerScript::OnDisable() {
  // Only a banner this script asked for is closed: the page system hides every panel
  // before the first page opens, and that must not wake the platform. Without a bridge
  // there is nothing to close, and the scene may be going: none is made here.
  if (PlatformComponent* bridge = PlatformComponent::Existing(); bridge && isOpen)
    bridge->CloseAd(AdsType::AT_Banner_Bottom);
  isOpen = false;
}

} // namespace chipfall
