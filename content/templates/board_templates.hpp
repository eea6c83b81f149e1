#pragma once

#include "game/board/content_assistant.hpp"

namespace chipfall::content {

// Adds the board's templates to the catalogue's list: "SlotEmpty", "Wall", "Block",
// "Jelly", the effects "BlockCrush" and "JellyCrush", and the 24 chips (the kind's name,
// "SimpleChip", "SimpleBomb", "CrossBomb" or "ColorBomb", followed by a colour name), each
// with its kind's power id (PowerId). Call while the catalogue's object is still
// inactive: the list is read when it is created.
void RegisterBoardTemplates(ContentAssistant& catalogue);

// How long the crush effects stay before they remove themselves, seconds.
inline constexpr float kCrushEffectLifetime = 0.5f;

} // namespace chipfall::content
