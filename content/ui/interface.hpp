#pragma once

#include "engine/scene/scene.hpp"
#include "game/ui/page_names.hpp"

#include <filesystem>
#include <string>
#include <vector>

namespace engine {
class Camera;
}

namespace chipfall::content {

struct InterfaceOptions {
  // The level list holds one button per level file of this folder, in file-name order;
  // none when empty.
  std::filesystem::path levelFolder;
  // The page shown before the first frame; empty for none (a level start opens "Field").
  std::string defaultPage = pages::kLevelList;
};

// What BuildInterface made, for the caller that wires the rest of the window.
struct Interface {
  engine::Ref<engine::Camera> camera;
  engine::Ref<engine::SceneObject> canvas;
  // The parent of the level buttons; a button's level number is its place here.
  engine::Ref<engine::SceneObject> levelGrid;
};

// Builds what the player sees around the board, laid out for 540 x 960 canvas units that
// the canvas fits into any screen less its safe area (content/ui/widgets.hpp): the main
// camera with the field camera and the backdrop, the UI canvas with the page controller
// and every panel, the pointer's event system.
//
// Pages: "LevelList", "Field" (the in-game bar, the bottom bar, the booster bar and the
// game clock), the booster pages "BoosterCut", "BoosterFinger" and "BoosterSwitch" (the
// panels of "Field" and the booster's own), "Pause", "NoMoreMoves", "NoMoreTime",
// "YouWin", "YouLose" and "QuitAsk". Only "Field" and the booster pages run the game
// clock, so every other page pauses the board. The canvas carries the back and pause
// keys (BackKey).
//
// Not part of BuildScene: the scenario runner and the tests run the board without pages
// and without a paused clock.
Interface BuildInterface(engine::Scene& scene, const InterfaceOptions& options = {});

} // namespace chipfall::content
