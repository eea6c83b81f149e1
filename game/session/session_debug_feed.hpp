#pragma once

#include "game/session/module.hpp"

#include "engine/scene/scene.hpp"

namespace chipfall {

// The session controller's per-frame step for the debug overlay: every frame it
// publishes "Animate", "Gravity" and "Matching" in category "Session", in that order.
// A component of its own, which the session adds to its object in a development run
// only, so that a normal run has no such step at all.
class SessionDebugFeed : public engine::ComponentOf<SessionDebugFeed> {
protected:
  void OnUpdate() override;
};

} // namespace chipfall
