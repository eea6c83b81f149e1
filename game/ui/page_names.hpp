#pragma once

#include "game/ui/module.hpp"

// The names of the pages UIServer shows (UIServer::ShowPage, HasPage). A page named
// wrongly is an error only when it is asked for, so the pages' table and every caller use
// these.
namespace chipfall::pages {

inline constexpr char kLevelList[] = "LevelList";
// The board with its bars and the game clock.
inline constexpr char kField[] = "Field";
inline constexpr char kPause[] = "Pause";
inline constexpr char kSettings[] = "Settings";
// The offers of more moves and more time.
inline constexpr char kNoMoreMoves[] = "NoMoreMoves";
inline constexpr char kNoMoreTime[] = "NoMoreTime";
// The ends of a level.
inline constexpr char kYouWin[] = "YouWin";
inline constexpr char kYouLose[] = "YouLose";
inline constexpr char kQuitAsk[] = "QuitAsk";
// After the last level.
inline constexpr char kAllDone[] = "AllDone";
// The pages of the boosters that wait for a tap on a chip.
inline constexpr char kBoosterCut[] = "BoosterCut";
inline constexpr char kBoosterFinger[] = "BoosterFinger";
inline constexpr char kBoosterSwitch[] = "BoosterSwitch";

} // namespace chipfall::pages
