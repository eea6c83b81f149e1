#pragma once

#include "engine/scene/scene_object.hpp"

#include <filesystem>

namespace chipfall::content {

// The levels folder of the game's data (engine::GameDataFolder); empty when there is none.
std::filesystem::path DefaultLevelFolder();

// Level buttons to a page of the list (LevelPages shows one page at a time).
inline constexpr int kLevelsPerPage = 12;

// Puts one level button (LevelButton, its lock and three best-score stars) into `list`
// for every level file of `folder`, in file-name order, so that the n-th file is level
// n. The buttons are laid out in rows of `columns` from the top of the list, each page
// of kLevelsPerPage in the same place. A file that does not load is left out with an
// error in the log; a list that cannot be read (a bad index) is an error there too and
// makes no buttons. Returns how many buttons were made.
int BuildLevelButtons(engine::SceneObject& list, const std::filesystem::path& folder, int columns = 4);

} // namespace chipfall::content
