#pragma once

#include "game/board/content_assistant.hpp"
#include "game/chips/bomb_mix_effect.hpp"

namespace chipfall::content {

// Adds the six combination templates to the catalogue's list: "CrossCrossMixEffect",
// "SimpleSimpleMixEffect", "ColorColorMixEffect", "SimpleCrossMixEffect",
// "CrossColorMixEffect" and "SimpleColorMixEffect". Call while the catalogue's object
// is still inactive.
void RegisterMixTemplates(ContentAssistant& catalogue);

// Colour id of a combination's chip: no colour, so the effect never joins a line and
// scores nothing while it stands in its cell.
inline constexpr int kMixEffectColourId = 6;
// How long a stand-in combination holds its cell before it leaves, seconds.
inline constexpr float kMixStandInSeconds = 0.3f;

// STAND-IN until the combination effects exist: it takes its cell, holds it for a
// moment, unlocks itself and leaves the board. It destroys nothing and scores nothing;
// the real effects replace it in the six templates.
class MixEffectStandIn : public engine::ComponentOf<MixEffectStandIn, BombMixEffect> {
protected:
  void OnStart() override;

private:
  engine::Routine Run();
};

} // namespace chipfall::content
