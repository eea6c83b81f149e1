/*
 * Puts made-up mouse and finger events into SDL's queue, so that scripted input takes the same
 * path through PollEvents as real input. Each method undoes the conversion PollEvents will apply,
 * and keeps the last pushed point in Impl to work out the next event's relative step.
 */
#include "engine/backend/sdl/sdl_backend.hpp"

#include "engine/backend/sdl/sdl_backend_impl.hpp"

#include <SDL.h>

#include <cmath>
#include <string>

namespace engine {

namespace {

// The touch device of scripted fingers: any id but SDL_MOUSE_TOUCHID.
constexpr SDL_TouchID kScriptedTouchId = 1;

// 1: queued; 0: filtered out; negative: an error.
bool Push(SDL_Event& e, const char* what, std::string* error) {
  // A filtered event counts as a failure too, since PollEvents would not receive it.
  if (SDL_PushEvent(&e) == 1)
    return true;
  if (error)
    *error = std::string("cannot queue a ") + what + " event: " + SDL_GetError();
  return false;
}

} // namespace

bool SdlBackend::PushMouse(PointerEvent kind, Vec2 screen, std::string* error) {
  Impl& m = *impl_;
  const Vec2 scale = m.PixelsPerPoint();
  // At two pixels a point and a height of 1920, (100, 1820) becomes window point (50, 50), which
  // PollEvents turns back into (100, 1820). Rounding to whole points can shift an odd pixel by
  // one.
  const int x = static_cast<int>(std::lround(screen.x / scale.x));
  const int y = static_cast<int>(std::lround((m.Height() - screen.y) / scale.y));
  SDL_Event e{};
  const Uint32 windowId = m.window ? SDL_GetWindowID(m.window) : 0;
  if (kind == PointerEvent::Move) {
    e.type = SDL_MOUSEMOTION;
    e.motion.timestamp = SDL_GetTicks();
    e.motion.windowID = windowId;
    // Any id but SDL_TOUCH_MOUSEID will do; PollEvents drops mouse events that carry that one.
    e.motion.which = 0;
    e.motion.state = m.pushedHeld ? SDL_BUTTON_LMASK : 0;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.xrel = x - m.pushedX;
    e.motion.yrel = y - m.pushedY;
  } else {
    const bool press = kind == PointerEvent::Press;
    e.type = press ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.timestamp = SDL_GetTicks();
    e.button.windowID = windowId;
    e.button.which = 0;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = press ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
    m.pushedHeld = press;
  }
  m.pushedX = x;
  m.pushedY = y;
  return Push(e, "mouse", error);
}

bool SdlBackend::PushFinger(PointerEvent kind, Vec2 screen, std::string* error) {
  Impl& m = *impl_;
  SDL_Event e{};
  e.type = kind == PointerEvent::Press  ? SDL_FINGERDOWN
           : kind == PointerEvent::Move ? SDL_FINGERMOTION
                                        : SDL_FINGERUP;
  e.tfinger.timestamp = SDL_GetTicks();
  e.tfinger.touchId = kScriptedTouchId;
  // Every pushed event shares this id, so a script has one finger, not several at once.
  e.tfinger.fingerId = 0;
  // On 540 × 960, (135, 720) becomes (0.25, 0.25). Fractions of the drawable need neither the
  // window's scale nor rounding.
  e.tfinger.x = screen.x / static_cast<float>(m.Width());
  e.tfinger.y = 1.0f - screen.y / static_cast<float>(m.Height());
  e.tfinger.dx = e.tfinger.x - m.pushedFingerX;
  e.tfinger.dy = e.tfinger.y - m.pushedFingerY;
  e.tfinger.pressure = kind == PointerEvent::Release ? 0.0f : 1.0f;
  e.tfinger.windowID = m.window ? SDL_GetWindowID(m.window) : 0;
  m.pushedFingerX = e.tfinger.x;
  m.pushedFingerY = e.tfinger.y;
  return Push(e, "touch", error);
}

} // namespace engine
