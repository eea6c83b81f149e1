#include "game/session/session_assistant.hpp"

#include "engine/runtime.hpp"
#include "game/audio/audio_assistant.hpp"
#include "game/debug/debug_panel.hpp"
#include "game/level/level_profile.hpp"
#include "game/platform/platform_component.hpp"
#include "game/session/session_debug_feed.hpp"

namespace chipfall {

void SessionAssistant::OnCreate() {
  SessionState::OnCreate();
  main = this;
  // A development run shows the debug overlay from the start, with the counters.
  if (World().app.isEditor) {
    DebugPanel::main();
    Object().AddComponent<SessionDebugFeed>();
  }
}

void SessionAssistant::OnStart() {
  // The bridge object exists from the start, so the service's replies have somewhere to go.
  PlatformComponent::Instance(Object().GetScene());
  if (AudioAssistant* audio = AudioAssistant::main.Get())
    audio->PlayMusic("Menu");
  ApplyVersionLayout(World().app.version);
}

void SessionAssistant::ApplyVersionLayout(const std::string& version) {
  // A bar missing from the scene is skipped, and so is any move to its position.
  const bool hasLeft = static_cast<bool>(mLeftBar);
  const bool hasRight = static_cast<bool>(mRightBar);
  if (hasLeft)
    pos1 = mLeftBar->Position();
  if (hasRight)
    pos2 = mRightBar->Position();
  if (version == "1.0.1" || version == "1.0.2") {
    if (hasRight) {
      const engine::Vec3 p = mRightBar->LocalPosition();
      mRightBar->SetLocalPosition({0.0f, p.y, 0.0f});
      if (mMiddleBar)
        mMiddleBar->SetPosition(pos2);
    }
  }
  if (version == "1.0.2") {
    if (hasLeft) {
      const engine::Vec3 p = mLeftBar->LocalPosition();
      mLeftBar->SetLocalPosition({0.0f, p.y, 0.0f});
      if (hasRight)
        mRightBar->SetPosition(pos1);
    }
  }
}

} // namespace chipfall
