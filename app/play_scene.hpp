#pragma once

#include "game/level/level_profile.hpp"

namespace chipfall::app {

// Builds what the window shows for one level in the current runtime: the game's scene
// (content::BuildScene: catalogue, session, board builder, audio), the board of the
// level, a camera framing it, the backdrop and the pointer input. Returns false, with
// an error in the log, when the board could not be built; the scene then shows the
// backdrop only.
//
// This is the one place that decides what the window plays: the windowed program and
// the screenshot mode both come through here.
bool BuildPlayScene(const LevelProfile& profile);

} // namespace chipfall::app
