#include "game/ui/cpanel.hpp"

#include "engine/render/animation.hpp"
#include "engine/runtime.hpp"

#include <algorithm>

namespace chipfall {

void CPanel::SetActive(bool a) {
  engine::SceneObject& object = Object();
  const bool hiding = !currentClip.empty() && currentClip == hide;
  // A panel still running its hide clip counts as hidden, so showing it again brings it
  // back instead of letting it vanish while its page is on screen.
  if (a && object.ActiveSelf() && !hiding)
    return;
  if (!a && (!object.ActiveSelf() || hiding))
    return;
  currentClip.clear();
  if (a) {
    object.SetActive(true);
    if (show.empty())
      return;
    currentClip = show;
    clipTime_ = 0.0f;
    Advance();
    if (!currentClip.empty())
      clipTime_ = 0.0f;
    return;
  }
  if (hide.empty()) {
    object.SetActive(false);
    return;
  }
  currentClip = hide;
  clipTime_ = 0.0f;
}

void CPanel::OnUpdate() { Advance(); }

void CPanel::Advance() {
  if (currentClip.empty())
    return;
  const engine::Time& time = World().time;
  clipTime_ += std::min(time.unscaledDeltaTime, time.maximumDeltaTime);
  auto* animation = Object().GetComponent<engine::Animation>();
  // A panel without the clip ends it at once: the panel still shows or hides.
  const float length = animation ? animation->Length(currentClip) : 0.0f;
  if (animation)
    animation->Sample(currentClip, std::min(clipTime_, length));
  if (clipTime_ >= length) {
    const bool wasHide = currentClip == hide;
    currentClip.clear();
    if (wasHide)
      Object().SetActive(false);
  }
}

} // namespace chipfall
