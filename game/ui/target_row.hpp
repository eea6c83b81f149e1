#pragma once

#include "game/ui/module.hpp"

#include "engine/render/sprite.hpp"
#include "engine/render/ui/graphic.hpp"
#include "engine/scene/scene.hpp"
#include "game/goals/goal.hpp"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace chipfall {

class LevelProfile;

// The level shows its targets as a row of counts (several targets, or one with no box of
// its own in the bar); false without a level.
bool LevelShowsTargetRow(const LevelProfile* level);

// What the targets still ask, as the end pages say it: "2 red left, jelly: done".
std::string TargetsSummary(const std::vector<TargetCount>& counts);

// The row of targets: one entry per count of the play's targets, each its icon and what
// is left (a tick once met), laid out in its own rectangle in one or two lines and
// refreshed every kRefreshSeconds of unscaled time. On a level without a row it shows
// nothing. Drawn entries are its children "Target1", "Target2", ... with "Icon" and
// "Left".
class TargetRow : public engine::ComponentOf<TargetRow> {
public:
  static constexpr float kRefreshSeconds = 0.1f;
  // The cell of an entry in one line is at least this many times as wide as tall.
  static constexpr float kWidestCell = 1.6f;

  // The sprite of an icon's name (the art library's; the builder sets it).
  std::function<engine::SpritePtr(const std::string&)> icons;
  float fontSize = 26.0f;
  engine::Color textColor{1.0f, 1.0f, 1.0f, 1.0f};

  // The counts shown now: an order counts down when its chips land, not when they leave.
  const std::vector<TargetCount>& Shown() const { return shown_; }

  // Chips taken for an order fly to this row from now on (the bar's row; not the goal
  // pop-up's): it watches the board's chips as they are taken (Chip::colourTaken).
  void TakeFlights();
  // A chip was taken off the board: when it counted for an order this row shows (its
  // picture is the order's icon), a copy of it flies there.
  void Fly(const engine::SceneObject& chip);
  // A chip of that order landed.
  void Landed(const std::string& icon);

protected:
  void OnEnable() override;
  void OnUpdate() override;

private:
  void Refresh();
  void Build();

  std::vector<TargetCount> shown_;
  std::vector<engine::Ref<engine::SceneObject>> entries_;
  // Chips on their way to each icon, and the level they were taken on.
  std::map<std::string, int> inFlight_;
  const LevelProfile* level_ = nullptr;
  float lastRefresh_ = -1e9f;
};

} // namespace chipfall
