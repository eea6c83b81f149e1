#pragma once

#include "engine/backend/sdl/sdl_text.hpp"
#include "engine/render/render_list.hpp"

#include <SDL.h>

namespace engine {

// The part of the screen (SDL's pixels, y down) a command may touch, with pixels to
// spare for filtering and rounding; empty when it draws nothing. text: null when text
// is off.
SDL_Rect DrawnBounds(const DrawCommand& d, int screenH, SdlTextCache* text);

// Where `list` draws differently from `last`, joined with `pending` (where a picture waits
// to be resampled), cut to the screen; false when that is most of the screen, which one
// full redraw costs less than.
bool Damage(const RenderList& last, const RenderList& list, SDL_Rect pending, int screenW, int screenH,
            SdlTextCache* text, SDL_Rect& damage);

} // namespace engine
