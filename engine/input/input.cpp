#include "engine/input/input.hpp"

#include <algorithm>

namespace engine {

void Input::NewFrame() {
  std::fill(std::begin(down_), std::end(down_), false);
  std::fill(std::begin(up_), std::end(up_), false);
  std::fill(std::begin(keysDown_), std::end(keysDown_), false);
  wentToBackground_ = false;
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

Touch* Input::FindTouch(int fingerId) {
  auto it =
      std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == fingerId; });
  return it == touches_.end() ? nullptr : &*it;
}

void Input::TouchDown(int fingerId, Vec2 position) {
  if (!FindTouch(fingerId))
    touches_.push_back({fingerId, TouchPhase::Began, position});
}

void Input::TouchMove(int fingerId, Vec2 position) {
  if (Touch* t = FindTouch(fingerId)) {
    t->position = position;
    if (t->phase != TouchPhase::Began)
      t->phase = TouchPhase::Moved;
  }
}

void Input::TouchUp(int fingerId, Vec2 position) {
  if (Touch* t = FindTouch(fingerId)) {
    t->position = position;
    t->phase = TouchPhase::Ended;
  }
}

} // namespace engine
