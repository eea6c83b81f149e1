#pragma once

#include "engine/render/texture.hpp"

namespace chipfall::content {

// The program's icon, size × size pixels: three chips in a row on a rounded night-blue
// tile, painted like the game's own chips. The build exports it as a PNG file.
engine::TexturePtr PaintAppIcon(int size);

} // namespace chipfall::content
