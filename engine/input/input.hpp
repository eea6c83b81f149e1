#pragma once

#include "engine/core/math.hpp"

#include <vector>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  Vec2 position; // screen pixels, origin bottom-left
};

// The keys the game reads, whatever the platform calls them: Back is Escape or
// Android's back button, Pause is Space or P, DebugOverlay is F12 or the backquote key.
enum class GameKey { Back, Pause, DebugOverlay };

// The screen's edges that notches, rounded corners and gesture bars cover, in pixels.
struct ScreenInsets {
  float top = 0.0f;
  float right = 0.0f;
  float bottom = 0.0f;
  float left = 0.0f;
  bool operator==(const ScreenInsets&) const = default;
};

// One change a backend made to the input, as a recorded play keeps it: a mouse move
// (at), a mouse button (code, down), a finger's down, move or up (code: its id, at), a
// key (code: its GameKey), going to or from the background (down), a new screen size
// (at: width, height), new safe-area insets (insets) and a new pixel density (at.x:
// pixels per dp).
struct InputEvent {
  enum class Kind {
    MouseMove,
    MouseButton,
    TouchDown,
    TouchMove,
    TouchUp,
    Key,
    Background,
    ScreenSize,
    SafeArea,
    PixelsPerDp
  };
  Kind kind = Kind::MouseMove;
  int code = 0;
  bool down = false;
  Vec2 at;
  ScreenInsets insets;
};

// The pointer state of the current frame, fed by a backend or by a script before the
// frame is stepped. Screen coordinates have their origin at the bottom-left corner.
class Input {
public:
  // Starts a new frame of input: "down" and "up" flags and ended touches are cleared.
  void NewFrame();

  void MouseMove(Vec2 position) {
    Note({InputEvent::Kind::MouseMove, 0, false, position, {}});
    mousePosition_ = position;
  }
  void MouseButton(int button, bool pressed);
  void SetTouches(std::vector<Touch> touches) { touches_ = std::move(touches); }
  // One finger's events as they arrive within a frame. A finger that is already down
  // does not begin again; a move or an end of an unknown finger is dropped. A finger
  // that began in this frame stays "began" through its moves, so the press is seen.
  void TouchDown(int fingerId, Vec2 position);
  void TouchMove(int fingerId, Vec2 position);
  void TouchUp(int fingerId, Vec2 position);
  // A key went down in this frame.
  void KeyDown(GameKey key) {
    Note({InputEvent::Kind::Key, static_cast<int>(key), true, {}, {}});
    keysDown_[static_cast<int>(key)] = true;
  }
  bool GetKeyDown(GameKey key) const { return keysDown_[static_cast<int>(key)]; }

  // The program went to the background (a phone's home button) or came back; while
  // there it is neither seen nor heard.
  void SetInBackground(bool background) {
    Note({InputEvent::Kind::Background, 0, background, {}, {}});
    wentToBackground_ = wentToBackground_ || (background && !inBackground_);
    inBackground_ = background;
  }
  bool InBackground() const { return inBackground_; }
  // It went to the background in this frame.
  bool WentToBackground() const { return wentToBackground_; }

  void SetScreenSize(int width, int height) {
    if (width != screenWidth_ || height != screenHeight_)
      Note({InputEvent::Kind::ScreenSize,
            0,
            false,
            {static_cast<float>(width), static_cast<float>(height)},
            {}});
    screenWidth_ = width;
    screenHeight_ = height;
  }

  // What of the screen no button or text may use; the canvases lay out inside the rest.
  void SetSafeArea(ScreenInsets insets) {
    if (!(insets == safeArea_))
      Note({InputEvent::Kind::SafeArea, 0, false, {}, insets});
    safeArea_ = insets;
  }
  const ScreenInsets& SafeArea() const { return safeArea_; }
  // Pixels per density-independent pixel (1 at 160 dpi on a phone, 96 dpi on a desktop).
  void SetPixelsPerDp(float pixels) {
    const float dp = pixels > 0.0f ? pixels : 1.0f;
    if (dp != pixelsPerDp_)
      Note({InputEvent::Kind::PixelsPerDp, 0, false, {dp, 0.0f}, {}});
    pixelsPerDp_ = dp;
  }
  float PixelsPerDp() const { return pixelsPerDp_; }

  bool GetMouseButtonDown(int button) const { return Valid(button) && down_[button]; }
  bool GetMouseButton(int button) const { return Valid(button) && held_[button]; }
  bool GetMouseButtonUp(int button) const { return Valid(button) && up_[button]; }
  Vec2 MousePosition() const { return mousePosition_; }

  int TouchCount() const { return static_cast<int>(touches_.size()); }
  const Touch& GetTouch(int index) const { return touches_.at(static_cast<size_t>(index)); }
  const std::vector<Touch>& Touches() const { return touches_; }

  int ScreenWidth() const { return screenWidth_; }
  int ScreenHeight() const { return screenHeight_; }

  // Makes the change an event describes, as the backend's call would have.
  void Apply(const InputEvent& event);
  // While set, every change made to the input (not the frame's own clearing) is added to
  // `events`, so that a window play can be played again; nullptr stops it.
  void Journal(std::vector<InputEvent>* events) { journal_ = events; }

private:
  void Note(const InputEvent& event) {
    if (journal_)
      journal_->push_back(event);
  }
  Touch* FindTouch(int fingerId);
  static bool Valid(int button) { return button >= 0 && button < kButtons; }
  static constexpr int kButtons = 3;
  bool down_[kButtons] = {};
  bool held_[kButtons] = {};
  bool up_[kButtons] = {};
  static constexpr int kKeys = static_cast<int>(GameKey::DebugOverlay) + 1;
  bool keysDown_[kKeys] = {};
  bool inBackground_ = false;
  bool wentToBackground_ = false;
  Vec2 mousePosition_;
  std::vector<Touch> touches_;
  int screenWidth_ = 540;
  int screenHeight_ = 960;
  std::vector<InputEvent>* journal_ = nullptr;
  ScreenInsets safeArea_;
  float pixelsPerDp_ = 1.0f;
};

} // namespace engine
