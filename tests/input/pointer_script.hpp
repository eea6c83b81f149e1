#pragma once

#include "swap_board.hpp"

namespace inputtest {

// Which device a scripted press comes from: the primary mouse button or finger 0.
enum class Device { Mouse, Finger };

// One input frame each: the pointer goes down, moves, or comes up where it is.
inline void Press(SwapBoard& b, engine::Vec2 at, Device device = Device::Mouse) {
  b.rt.input.NewFrame();
  if (device == Device::Finger) {
    b.rt.input.TouchDown(0, at);
  } else {
    b.rt.input.MouseMove(at);
    b.rt.input.MouseButton(0, true);
  }
  b.rt.Step();
}
inline void MoveTo(SwapBoard& b, engine::Vec2 at, Device device = Device::Mouse) {
  b.rt.input.NewFrame();
  if (device == Device::Finger)
    b.rt.input.TouchMove(0, at);
  else
    b.rt.input.MouseMove(at);
  b.rt.Step();
}
inline void Release(SwapBoard& b, Device device = Device::Mouse) {
  b.rt.input.NewFrame();
  if (device == Device::Finger) {
    if (b.rt.input.TouchCount() > 0)
      b.rt.input.TouchUp(0, b.rt.input.GetTouch(0).position);
  } else {
    b.rt.input.MouseButton(0, false);
  }
  b.rt.Step();
}
inline void Tap(SwapBoard& b, engine::Vec2 at, Device device = Device::Mouse) {
  Press(b, at, device);
  Release(b, device);
}

} // namespace inputtest
