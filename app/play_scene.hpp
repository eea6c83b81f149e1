#pragma once

#include "game/level/level_profile.hpp"

namespace chipfall::app {

// Builds what the window shows in the current runtime: the game's scene
// (content::BuildScene: catalogue, session, board builder, audio), the pages around the
// board with one level button per file of content/levels (content::BuildInterface), the
// camera with the backdrop, and the pointer input; the volumes the store keeps are applied.
//
// Without a level the window opens on the level list. With one it opens on the board of
// that level, started before the first frame as if its button had been pressed
// (listNumber: the level's place in the list, counted from 1; 0 when it is not in the
// list). A board that cannot be built is logged then, and the level list stays.
//
// This is the one place that decides what the window plays: the windowed program and
// the screenshot mode both come through here.
void BuildPlayScene(const LevelProfile* level, int listNumber);

} // namespace chipfall::app
