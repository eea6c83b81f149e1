#include "engine/input/input.hpp"

#include <algorithm>

namespace engine {

void Input::NewFrame() {
  std::fill(std::begin(down_), std::end(down_), false);
  std::fill(std::begin(up_), std::end(up_), false);
  std::fill(std::begin(keysDown_), std::end(keysDown_), false);
  std::erase_if(touches_, [](const Touch& t) {
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
  });
  for (auto& t : touches_)
    if (t.phase == TouchPhase::Began || t.phase == TouchPhase::Moved)
      t.phase = TouchPhase::Stationary;
}

void Input::MouseButton(int button, bool pressed) {
  if (!Valid(button))
    return;
  if (pressed && !held_[button])
    down_[button] = true;
  if (!pressed && held_[button])
    up_[button] = true;
  held_[button] = pressed;
}

} // namespace engine
