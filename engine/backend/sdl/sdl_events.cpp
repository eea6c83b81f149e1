#include "engine/backend/sdl/sdl_backend.hpp"

#include "engine/backend/sdl/sdl_backend_impl.hpp"
#include "engine/input/platform_safe_area.hpp"

#include <SDL.h>

namespace engine {

bool SdlBackend::PollEvents(Input& input) {
  Impl& m = *impl_;
  const int w = m.Width();
  const int h = m.Height();
  input.SetScreenSize(w, h);
  input.SetSafeArea(WidestInsets(m.options.safeArea, PlatformSafeArea()));
  input.SetPixelsPerDp(PixelsPerDp());
  // Window coordinates to drawable pixels (they differ on high-DPI screens).
  const Vec2 scale = m.PixelsPerPoint();
  const float sx = scale.x, sy = scale.y;
  auto toScreen = [&](int x, int y) { return Vec2{x * sx, h - y * sy}; };

  bool running = true;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
      running = false;
      break;
    // A phone's app lifecycle: quiet and unseen in the background (the game's BackKey
    // pauses a level and saves what is unsaved).
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
    case SDL_APP_WILLENTERFOREGROUND:
    case SDL_APP_DIDENTERFOREGROUND: {
      const bool background = e.type == SDL_APP_WILLENTERBACKGROUND || e.type == SDL_APP_DIDENTERBACKGROUND;
      input.SetInBackground(background);
      if (m.audio)
        m.audio->Pause(background);
      break;
    }
    // The renderer lost its textures (Android's GL context, a Direct3D device reset):
    // they are made again from the pictures on next use.
    case SDL_RENDER_DEVICE_RESET:
    case SDL_RENDER_TARGETS_RESET:
      m.DropTextures();
      m.redraw = true;
      break;
    case SDL_KEYDOWN:
      if (e.key.repeat)
        break;
      if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)
        input.KeyDown(GameKey::Back);
      else if (e.key.keysym.sym == SDLK_SPACE || e.key.keysym.sym == SDLK_p)
        input.KeyDown(GameKey::Pause);
      else if (e.key.keysym.sym == SDLK_F12 || e.key.keysym.sym == SDLK_BACKQUOTE)
        input.KeyDown(GameKey::DebugOverlay);
      break;
    case SDL_WINDOWEVENT:
      // Shown, exposed, resized, restored...: the window's old picture may be gone.
      m.redraw = true;
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID)
        input.MouseMove(toScreen(e.motion.x, e.motion.y));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID)
        break;
      input.MouseMove(toScreen(e.button.x, e.button.y));
      if (e.button.button == SDL_BUTTON_LEFT)
        input.MouseButton(0, e.type == SDL_MOUSEBUTTONDOWN);
      else if (e.button.button == SDL_BUTTON_RIGHT)
        input.MouseButton(1, e.type == SDL_MOUSEBUTTONDOWN);
      else if (e.button.button == SDL_BUTTON_MIDDLE)
        input.MouseButton(2, e.type == SDL_MOUSEBUTTONDOWN);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Touches SDL makes from the mouse would press twice; the mouse is read as a mouse.
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID)
        break;
      const int id = static_cast<int>(e.tfinger.fingerId);
      const Vec2 p{e.tfinger.x * w, (1.0f - e.tfinger.y) * h};
      if (e.type == SDL_FINGERDOWN)
        input.TouchDown(id, p);
      else if (e.type == SDL_FINGERMOTION)
        input.TouchMove(id, p);
      else
        input.TouchUp(id, p);
      break;
    }
    default:
      break;
    }
  }
  if (m.audio)
    m.audio->Pump();
  return running;
}

} // namespace engine
