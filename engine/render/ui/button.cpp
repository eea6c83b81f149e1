/*
 * Runs the click callbacks, skipping empty ones, and picks the tint by priority: disabled outranks
 * pressed, and pressed outranks hovered.
 */
#include "engine/render/ui/button.hpp"

namespace engine {

void Button::Click() {
  if (!interactable || !IsActiveAndEnabled())
    return;
  const std::vector<Callback> callbacks = onClick;
  for (const Callback& callback : callbacks)
    if (callback)
      callback();
}

Color Button::Tint() const {
  if (!interactable)
    return disabledColor;
  if (pressed_)
    return pressedColor;
  if (hovered_)
    return highlightedColor;
  return normalColor;
}

} // namespace engine
