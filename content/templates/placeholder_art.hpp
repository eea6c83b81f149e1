#pragma once

// PLACEHOLDER: plain generated shapes until the art library (content/art/) is in; the
// templates ask for their sprites only through these functions.

#include "engine/core/math.hpp"
#include "engine/render/sprite.hpp"

#include <string>

namespace chipfall::content::placeholder {

// Chip kind drawn on top of the colour shape.
enum class ChipMark { None, Bomb, Cross, Star };

// A chip of colour id 0..5: each colour has its own shape, so colours can be told apart
// without seeing colour.
engine::SpritePtr ChipSprite(int colourId, ChipMark mark);
// A square tile of the given colour; level > 0 draws that many notches (blockers, jelly).
engine::SpritePtr TileSprite(const std::string& name, engine::Color colour, int level, float alpha);
// A thin bar, upright; horizontal walls are the same sprite turned.
engine::SpritePtr WallSprite();
// A soft ring for the crush effects.
engine::SpritePtr RingSprite(const std::string& name, engine::Color colour);

} // namespace chipfall::content::placeholder
