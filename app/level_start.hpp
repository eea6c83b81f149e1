#pragma once

#include "game/level/level_profile.hpp"

#include <string>

namespace chipfall::app {

// The headless start of a level, as the runner, the bot and the soak start it in the
// current runtime (its scene built by content::BuildScene): the profile becomes the
// current one, a field of its size and colour count goes to the board builder, play
// starts (goal, hint, shuffle and turn-loop routines), and a camera that shows the whole
// board and reads the pointer is added. Returns why the board could not be built, empty
// when it was. Reset LevelProfile::main when the play is over.
std::string StartLevelHeadless(const LevelProfile& profile);

} // namespace chipfall::app
