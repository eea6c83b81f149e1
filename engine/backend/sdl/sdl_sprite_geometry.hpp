#pragma once

#include "engine/render/sprite.hpp"

#include <SDL.h>

namespace engine {

// Quarter turns (0 to 3) for a rotation in degrees, or -1 when it is not a multiple of 90.
int QuarterTurns(float degrees);

// Cuts an unturned quad (dst, in SDL's y-down pixels) and its source rectangle to the
// part on a screen of that size, in whole source pixels with one more at each cut edge
// for the filter, so that a picture far larger than the screen (the backdrop under a
// close camera) is scaled and kept only as large as what shows. False when none of it
// shows.
bool CropToScreen(IntRect& uv, SDL_FRect& dst, bool flipX, bool flipY, int screenW, int screenH);

} // namespace engine
