/*
 * Keeps the per-frame mouse, key and touch state. NewFrame clears what lasted one frame, then the
 * event methods record changes, each passing its event to Note before acting on it. Apply turns a
 * recorded event back into the matching call, so replayed input follows the same path as live
 * input.
 */
#include "engine/input/input.hpp"

#include <algorithm>

namespace engine {

// Must run before the new frame's events are fed in, or it would wipe their flags. Held buttons
// and touches still down carry over.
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
  Note({InputEvent::Kind::MouseButton, button, pressed, {}, {}});
  if (!Valid(button))
    return;
  // The down flag is set only on a change from released, so repeated press reports do not press
  // again. A press and release within one frame leave both flags set and held_ false.
  if (pressed && !held_[button])
    down_[button] = true;
  if (!pressed && held_[button])
    up_[button] = true;
  held_[button] = pressed;
}

// The pointer goes into touches_, so it is valid only until that vector next changes.
Touch* Input::FindTouch(int fingerId) {
  auto it =
      std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == fingerId; });
  return it == touches_.end() ? nullptr : &*it;
}

void Input::TouchDown(int fingerId, Vec2 position) {
  Note({InputEvent::Kind::TouchDown, fingerId, true, position, {}});
  if (!FindTouch(fingerId))
    touches_.push_back({fingerId, TouchPhase::Began, position});
}

void Input::TouchMove(int fingerId, Vec2 position) {
  Note({InputEvent::Kind::TouchMove, fingerId, true, position, {}});
  if (Touch* t = FindTouch(fingerId)) {
    t->position = position;
    if (t->phase != TouchPhase::Began)
      t->phase = TouchPhase::Moved;
  }
}

void Input::TouchUp(int fingerId, Vec2 position) {
  Note({InputEvent::Kind::TouchUp, fingerId, false, position, {}});
  if (Touch* t = FindTouch(fingerId)) {
    t->position = position;
    // The touch stays in the list so that this frame can still see it end; the next NewFrame
    // removes it.
    t->phase = TouchPhase::Ended;
  }
}

// Because the setters call Note themselves, applying an event while a journal is set records it
// again.
void Input::Apply(const InputEvent& e) {
  switch (e.kind) {
  case InputEvent::Kind::MouseMove:
    MouseMove(e.at);
    break;
  case InputEvent::Kind::MouseButton:
    MouseButton(e.code, e.down);
    break;
  case InputEvent::Kind::TouchDown:
    TouchDown(e.code, e.at);
    break;
  case InputEvent::Kind::TouchMove:
    TouchMove(e.code, e.at);
    break;
  case InputEvent::Kind::TouchUp:
    TouchUp(e.code, e.at);
    break;
  case InputEvent::Kind::Key:
    // KeyDown indexes its array unchecked, so a code outside the known keys is dropped here.
    if (e.code >= 0 && e.code < kKeys)
      KeyDown(static_cast<GameKey>(e.code));
    break;
  case InputEvent::Kind::Background:
    SetInBackground(e.down);
    break;
  case InputEvent::Kind::ScreenSize:
    SetScreenSize(static_cast<int>(e.at.x), static_cast<int>(e.at.y));
    break;
  case InputEvent::Kind::SafeArea:
    SetSafeArea(e.insets);
    break;
  case InputEvent::Kind::PixelsPerDp:
    SetPixelsPerDp(e.at.x);
    break;
  }
}

} // namespace engine
