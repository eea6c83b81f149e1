/*
 * Holds one process-wide set of screen insets behind a mutex, so that one thread can report them
 * while another reads. In the web build an exported C function lets the page's script set them.
 */
#include "engine/input/platform_safe_area.hpp"

#include <algorithm>
#include <mutex>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

namespace {

// A function-local static is built on first use, which is thread-safe in C++ and does not depend
// on the start-up order of other files.
std::mutex& Lock() {
  static std::mutex lock;
  return lock;
}

ScreenInsets& Reported() {
  static ScreenInsets insets;
  return insets;
}

float Edge(int pixels) { return static_cast<float>(std::max(0, pixels)); }

} // namespace

void SetPlatformSafeArea(int top, int right, int bottom, int left) {
  const std::lock_guard hold(Lock());
  Reported() = {Edge(top), Edge(right), Edge(bottom), Edge(left)};
}

ScreenInsets PlatformSafeArea() {
  const std::lock_guard hold(Lock());
  // The returned copy is made while the lock is held, so the four edges come from the same report.
  return Reported();
}

ScreenInsets WidestInsets(const ScreenInsets& a, const ScreenInsets& b) {
  return {std::max(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom),
          std::max(a.left, b.left)};
}

} // namespace engine

#ifdef __EMSCRIPTEN__
// The page's shell reads CSS env(safe-area-inset-*) and reports it here, in canvas pixels.
extern "C" EMSCRIPTEN_KEEPALIVE void chipfall_set_safe_area(int top, int right, int bottom, int left) {
  engine::SetPlatformSafeArea(top, right, bottom, left);
}
#endif
