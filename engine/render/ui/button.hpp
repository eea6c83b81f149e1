#pragma once

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"

#include <functional>
#include <vector>

namespace engine {

// A clickable UI rectangle (its object's RectTransform). The EventSystem sets hovered and
// pressed from the pointer and calls Click() when a press is released over the button it
// began on. The button tints the Image of its own object by its state.
class Button : public ComponentOf<Button> {
public:
  using Callback = std::function<void()>;

  bool interactable = true;
  std::vector<Callback> onClick;
  Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
  Color highlightedColor{1.08f, 1.08f, 1.08f, 1.0f};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabledColor{0.55f, 0.55f, 0.55f, 0.7f};

  void AddListener(Callback callback) { onClick.push_back(std::move(callback)); }
  // Runs every callback, in order, when the button is interactable and live. Callbacks
  // may destroy the button or add listeners; the list is copied first.
  void Click();

  bool Hovered() const { return hovered_; }
  bool Pressed() const { return pressed_; }
  void SetPointerState(bool hovered, bool pressed) {
    hovered_ = hovered;
    pressed_ = pressed;
  }
  Color Tint() const;

private:
  bool hovered_ = false;
  bool pressed_ = false;
};

} // namespace engine
