#pragma once

#include "game/board/content_assistant.hpp"

namespace chipfall::content {

// Adds the six combination templates to the catalogue's list. Each carries a Chip of no
// colour and its effect component:
//   "SimpleSimpleMixEffect"  SimpleSimpleMixEffect
//   "SimpleCrossMixEffect"   SimpleCrossMixEffect
//   "CrossCrossMixEffect"    CrossCrossMixEffect
//   "SimpleColorMixEffect"   ColorMixEffect making bombs
//   "CrossColorMixEffect"    ColorMixEffect making line bombs
//   "ColorColorMixEffect"    ColorMixEffect making colour bombs
// Call while the catalogue's object is still inactive.
void RegisterMixTemplates(ContentAssistant& catalogue);

// Colour id of a combination's chip: no colour, so the effect never joins a line and
// scores nothing while it stands in its cell.
inline constexpr int kMixEffectColourId = 6;
// Lengths of the default clips of the bomb and line-bomb effects, seconds. Both end
// before the effect's own timed waits (0.6 s and 0.95 s), so the clip never holds the
// board longer than the blast itself.
inline constexpr float kBombMixClipLength = 0.5f;
inline constexpr float kLineMixClipLength = 0.8f;

} // namespace chipfall::content
