#pragma once

#include "game/match/module.hpp"

#include "game/board/field_assistant.hpp"

namespace chipfall::match {

// Gives each plain chip of the resting board that stands in a line a colour of the level
// that puts its cell in no line, where such a colour exists. A changed chip is replaced
// in place by a plain chip of the new colour, without points or effect. Only the changed
// cell takes a new colour, so a new line would have to run through it: each change takes
// the cell out of its lines and adds none. Returns how many chips changed.
int QuietLines(FieldAssistant& board);

// Deals every plain chip a new random colour of the level, then quiets the lines that
// made. For a board whose chips, however placed, give no move.
void RedealColours(FieldAssistant& board);

} // namespace chipfall::match
