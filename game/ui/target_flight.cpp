/*
 * Moves and shrinks a picture on every update, then tells its row that it has landed and destroys
 * its own object.
 */
#include "game/ui/target_flight.hpp"

#include "engine/render/ui/rect_transform.hpp"
#include "engine/runtime.hpp"
#include "game/ui/target_row.hpp"

#include <algorithm>

namespace chipfall {

void TargetFlight::OnUpdate() {
  elapsed_ += static_cast<float>(World().time.deltaTime);
  // Clamping stops a long frame from overshooting; halfway, at t = 0.5, eased is already 0.75.
  const float t = std::clamp(elapsed_ / kSeconds, 0.0f, 1.0f);
  // Quick off the board, slowing into the icon.
  const float eased = 1.0f - (1.0f - t) * (1.0f - t);
  if (auto* rect = Object().GetComponent<engine::RectTransform>()) {
    rect->anchoredPosition = {engine::Lerp(from.x, to.x, eased), engine::Lerp(from.y, to.y, eased)};
    rect->sizeDelta = {engine::Lerp(sizeFrom.x, sizeTo.x, eased), engine::Lerp(sizeFrom.y, sizeTo.y, eased)};
  }
  if (t < 1.0f)
    return;
  // The row may be gone by now.
  if (TargetRow* landing = row.Get())
    landing->Landed(icon);
  World().scene.Destroy(&Object());
}

} // namespace chipfall
