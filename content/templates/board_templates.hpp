#pragma once

#include "game/board/content_assistant.hpp"

namespace chipfall::content {

// Adds the board's templates to the catalogue's list: "SlotEmpty", "Wall", "Block",
// "Jelly", the effects "BlockCrush" and "JellyCrush", and the 24 chips ("SimpleChip",
// "SimpleBomb", "CrossBomb", "ColorBomb" followed by a colour name). Call while the
// catalogue's object is still inactive: the list is read when it is created.
void RegisterBoardTemplates(ContentAssistant& catalogue);

// Power ids carried by the chip templates. They follow the level file's power-up codes
// (1 CrossBomb, 2 SimpleBomb, 3 ColorBomb), so the field's powerUps grid reads the same
// whether it holds a code from the level or the power id of a placed chip.
inline constexpr int kSimpleChipPowerId = 0;
inline constexpr int kCrossBombPowerId = 1;
inline constexpr int kSimpleBombPowerId = 2;
inline constexpr int kColorBombPowerId = 3;

// How long the crush effects stay before they remove themselves, seconds.
inline constexpr float kCrushEffectLifetime = 0.5f;

} // namespace chipfall::content
