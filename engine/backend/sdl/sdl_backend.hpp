#pragma once

#include "engine/audio/audio.hpp"
#include "engine/input/input.hpp"
#include "engine/render/render_list.hpp"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

namespace engine {

struct SdlOptions {
  std::string title = "Chipfall";
  int width = 540; // window size in screen points (portrait)
  int height = 960;
  // No window: SDL's "offscreen" video driver and a software renderer drawing into
  // memory at exactly width × height pixels, for screenshots without a display.
  bool offscreen = false;
  bool vsync = true;
  bool audio = true;
  // The most the software path keeps of pictures resampled to their on-screen sizes.
  size_t resampleCacheBytes = size_t{16} << 20;
  // Edges to keep clear as if a notch or a gesture bar were there, in pixels; the
  // platform's own insets (PlatformSafeArea) count where they are wider.
  ScreenInsets safeArea;
  // The display's density in dots per inch; 0 asks the system (SDL's display DPI).
  float dpi = 0.0f;
};

// The SDL2 backend: a window (or an offscreen canvas), the 2D renderer drawing a
// RenderList, mouse and touch input into engine::Input, and sound on SDL's audio device.
class SdlBackend {
public:
  // The folder SDL gives this user's data on the platform (Android's internal storage);
  // empty when it has none.
  static std::filesystem::path PrefPath();
  // The first language the system prefers, as its code ("en", "zh"): the desktop's
  // locale variables, the phone's settings, the browser's navigator.language. Empty
  // when it names none.
  static std::string PreferredLanguage();

  // Null when the video system cannot start; *error then says why.
  static std::unique_ptr<SdlBackend> Create(const SdlOptions& options, std::string* error);
  ~SdlBackend();
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  // Feeds this frame's events into input (call after input.NewFrame()) and sets its
  // screen size to the drawable size in pixels, its safe area and its pixels per dp.
  // Escape and Android's back button are GameKey::Back, Space and P GameKey::Pause;
  // going to the background and back sets Input::InBackground and holds the sound
  // meanwhile; a reset renderer's textures are made again. Returns false once the window
  // is closed (or the system ends the program).
  bool PollEvents(Input& input);

  // Queues a primary-button mouse event at a screen point (pixels, origin bottom-left)
  // as the window system would send it: in window coordinates (origin top-left, points
  // on a high-DPI screen), so the next PollEvents converts it back like a person's.
  // Scripted drags use it. False, with *error saying why, when SDL refuses the event.
  enum class PointerEvent { Press, Move, Release };
  bool PushMouse(PointerEvent kind, Vec2 screen, std::string* error = nullptr);
  // The same for one finger of a touch screen: SDL's finger event, in its coordinates
  // (0 to 1 across the window, origin top-left).
  bool PushFinger(PointerEvent kind, Vec2 screen, std::string* error = nullptr);

  // Clears to the list's colour, draws it and shows the frame; true then. A list that
  // looks like the last one drawn (SameDrawing) is not drawn again, unless the window
  // asked for a fresh picture (shown, exposed, resized): false then. On a software
  // renderer only the part of the screen where the list changed is drawn again.
  bool Draw(const RenderList& list);
  // Frames drawn and shown so far.
  long DrawnFrames() const;
  // Those of them that drew only where the list changed (a software renderer, whose
  // picture stays from one frame to the next).
  long PartlyDrawnFrames() const;
  // Bytes held by the software path's resampled pictures (never above the options' bound).
  size_t ResampleCacheBytes() const;
  // The display's refresh rate in Hz; 0 when unknown (offscreen, or the system does not say).
  int RefreshRate() const;
  // Writes the last drawn frame as a PNG file.
  bool SaveScreenshot(const std::string& path, std::string* error);

  int PixelWidth() const;
  int PixelHeight() const;
  // Drawable pixels per dp: a browser's devicePixelRatio, else the display's density
  // over the platform's standard one (160 dpi on Android, 96 on a desktop).
  float PixelsPerDp() const;
  bool Offscreen() const;
  // The sound device (SDL's dummy driver when no device exists); null when
  // audio was not asked for or could not start at all.
  AudioDevice* Audio();

  struct Impl;

private:
  explicit SdlBackend(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

} // namespace engine
