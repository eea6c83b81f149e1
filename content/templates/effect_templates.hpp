#pragma once

#include "game/board/content_assistant.hpp"

namespace chipfall::content {

// Adds the effect templates to the catalogue's list: "Lightning" (a bolt with its
// "LightningFadeOut" clip) and "ScoreBubble" (a number that rises and fades). Call while
// the catalogue's object is still inactive: the list is read when it is created.
void RegisterEffectTemplates(ContentAssistant& catalogue);

// Length of the bubble's rise-and-fade clip, and of the bolt's fade-out, seconds.
inline constexpr float kScoreBubbleLifetime = 0.8f;
inline constexpr float kLightningFadeOutLength = 0.25f;

} // namespace chipfall::content
