#pragma once

#include "game/platform/module.hpp"

#include "engine/scene/component.hpp"

namespace chipfall {

// Shows a banner while its object is shown: requested in the first frame it is shown,
// closed when it is hidden after that.
class AdBannerScript : public engine::ComponentOf<AdBannerScript> {
public:
  bool isOpen = false;

protected:
  void OnUpdate() override;
  void OnDisable() override;
};

} // namespace chipfall
