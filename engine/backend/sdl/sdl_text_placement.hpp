#pragma once

#include "engine/backend/sdl/sdl_text.hpp"
#include "engine/render/render_list.hpp"

#include <SDL.h>

namespace engine {

// A text command's line laid out in the command's rectangle by its alignment; it may
// run past the rectangle.
struct PlacedLine {
  SDL_Texture* texture = nullptr; // null: nothing to draw
  SDL_FRect at{};                 // SDL's pixels, y down
  float shadow = 0.0f;            // the shadow's offset right and down; 0 without one
};

// text: null when text is off.
PlacedLine PlaceLine(SdlTextCache* text, const DrawCommand& d, int screenH);

} // namespace engine
