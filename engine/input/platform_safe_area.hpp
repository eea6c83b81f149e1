#pragma once

#include "engine/input/input.hpp"

namespace engine {

// The safe-area insets the platform reports, in pixels: Android's window insets through
// the bridge, the browser's CSS env(safe-area-inset-*). SDL 2.26 has no call for them.
// Any thread may set them (Android calls from its UI thread); the backend reads them at
// the start of each frame. Negative values count as 0.
void SetPlatformSafeArea(int top, int right, int bottom, int left);
ScreenInsets PlatformSafeArea();

// Each edge the larger of the two: a simulated notch never hides a real one.
ScreenInsets WidestInsets(const ScreenInsets& a, const ScreenInsets& b);

} // namespace engine
