#pragma once

#include "content/art/raster.hpp"

#include <functional>
#include <map>
#include <string>

namespace chipfall::content::art {

// Each sprite is painted by its recipe the first time it is asked for, so a program (or
// a test) that needs only a few pictures pays only for those.
using Recipe = std::function<engine::SpritePtr()>;
using SpriteMap = std::map<std::string, Recipe>;

// Chips are painted on a 128-pixel square at 200 pixels per world unit.
inline constexpr int kChipPixels = 128;
inline constexpr float kChipPixelsPerUnit = 200.0f;

// The silhouette of colour id 0..5 in shape space, about 0.9 across.
float ChipShape(int colourId, Vec2 p);
// Paints a full chip body of that colour id (shadow, rim, body, gloss), filling the
// picture, or at centre scaled by scale (in shape space).
void PaintChipBody(Raster& r, int colourId, Color base, Vec2 centre = {}, float scale = 1.0f);

void PaintChips(SpriteMap& out);
void PaintBoard(SpriteMap& out);
void PaintEffects(SpriteMap& out);
void PaintInterface(SpriteMap& out);
void PaintBoosters(SpriteMap& out);
// A Drop level's item and the mark of its exits.
void PaintDrops(SpriteMap& out);

} // namespace chipfall::content::art
