#pragma once

#include "engine/scene/scene.hpp"
#include "game/level/level_kinds.hpp"
#include "game/ui/ui_server.hpp"

#include <string>
#include <vector>

namespace chipfall::content {

// The booster bar, a panel "BoosterBar" along the bottom of the game screen beside the
// pause button: five buttons ("Cut", "Finger", "FreeBombs", "Shake", "Switch"), each
// with its icon and caption, under a BoosterList that shows those the level's goal
// allows. And the pages of cut, finger and switch: panels "CutPage", "FingerPage" and
// "SwitchPage" with the booster's component, an instruction and a cancel button, laid
// over the bar so that no other booster and no pause can be pressed while one is open.
// Laid out for 540 x 960 canvas units, below the lowest board edge of the field camera.
void BuildBoosterBar(engine::SceneObject& canvas);

// The booster pages "BoosterCut", "BoosterFinger" and "BoosterSwitch": each the
// booster's panel over the panels of the page "Field" (given), so that the board, its
// clock and the running message boosters go on.
std::vector<UIServer::Page> BoosterPages(const std::vector<std::string>& fieldPanels);

// For the scenario runner, which builds no other page: a canvas "UI" with the page
// controller, the game clock, the booster bar and the booster pages, "Field" shown. The
// pages the session shows besides (the offers, the end pages, the level list) hide the
// bar and the booster pages and leave the clock running, as the runner's clock always
// runs.
void BuildBoosterCanvas(engine::Scene& scene);

// The goals each button is shown for (its modeMask), by button name.
std::vector<FieldTarget> BoosterModeMask(const std::string& button);

} // namespace chipfall::content
