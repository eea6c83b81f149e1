#pragma once

#include "engine/core/math.hpp"
#include "engine/scene/scene.hpp"
#include "game/level/side.hpp"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Camera;
}

namespace chipfall {
class Chip;
}

namespace chipfall::app {

// `--swap X,Y,SIDE@FRAME`: the chip in cell (X, Y) is asked to Swap(SIDE) once FRAME
// frames have been stepped after the build (0: before the first one).
struct ScriptedSwap {
  int x = 0;
  int y = 0;
  Side side = Side::Null;
  long frame = 0;
};

// What a scripted drag moves: the primary mouse button or one finger.
enum class PointerKind { Mouse, Touch };

// `--drag SX,SY,EX,EY@FRAME[+N]`: the primary mouse button goes down at screen point
// (SX, SY) in the frame after FRAME frames, the pointer moves in a straight line to
// (EX, EY) over the next N frames, and the button comes up in the frame after that.
// `--touch` takes the same value and does it with a finger. Screen pixels, origin
// bottom-left.
struct ScriptedDrag {
  float sx = 0.0f;
  float sy = 0.0f;
  float ex = 0.0f;
  float ey = 0.0f;
  long frame = 0;
  int steps = 5;
  PointerKind kind = PointerKind::Mouse;
};

// `--tap X,Y@FRAME`: in the frame after FRAME frames the primary mouse button goes down
// on the centre of cell (X, Y) as the pointer's camera shows it then (where the cell
// would stand, for a hole), and in the frame after that it comes up: a player's tap,
// through the same pointer path as a drag.
struct ScriptedTap {
  int x = 0;
  int y = 0;
  long frame = 0;
};

// `--booster NAME@FRAME`: after FRAME frames the booster bar's button NAME (Cut, Finger,
// FreeBombs, Shake, Switch) is clicked, as a press and release on it would. FRAME 0 is
// pressed as FRAME 1 is: before the first frame nothing on the screen has started (the
// page controller builds its pages and shows the bar in its first frame), and a player
// cannot press a button before it is up.
struct ScriptedBooster {
  std::string name;
  long frame = 0;
};

// The screen the runner's camera draws to; drags are given in its pixels.
inline constexpr int kRunnerScreenWidth = 540;
inline constexpr int kRunnerScreenHeight = 960;
// A run with --until-quiet stops once the board has been at rest this long...
inline constexpr float kQuietSeconds = 2.0f;
// ...or after this many frames when --frames does not say otherwise.
inline constexpr int kQuietFrameCap = 36000;

// Parse one flag value; an error message, empty when the value is good.
std::string ParseSwap(const std::string& text, ScriptedSwap& out);
std::string ParseDrag(const std::string& text, PointerKind kind, ScriptedDrag& out);
std::string ParseTap(const std::string& text, ScriptedTap& out);
std::string ParseBooster(const std::string& text, ScriptedBooster& out);

// Half the visible height that shows a board of w x h cells whole on the runner's
// screen, with half a cell to spare on every side.
float RunnerCameraSize(int w, int h);
// The camera of the run, at the board's centre, and the pointer input reading it.
engine::Camera* AddRunnerCamera(int w, int h);

// Where a scripted drag's pointer goes: straight into engine::Input in the runner, through
// the window system's event queue in the window program, so that there a drag takes the
// path a person's does. Screen pixels, origin bottom-left.
class PointerSink {
public:
  virtual ~PointerSink() = default;
  virtual void Press(PointerKind kind, engine::Vec2 at) = 0;
  virtual void Move(PointerKind kind, engine::Vec2 to) = 0;
  virtual void Release(PointerKind kind, engine::Vec2 at) = 0;
};

// The runner's sink: the primary mouse button or finger 0 of engine::TheInput().
class InputPointer final : public PointerSink {
public:
  void Press(PointerKind kind, engine::Vec2 at) override;
  void Move(PointerKind kind, engine::Vec2 to) override;
  void Release(PointerKind kind, engine::Vec2 at) override;
};

// Feeds the scripted swaps and drags to the game, one frame at a time, and keeps the
// tally of chips created after the build.
class ScriptedInput {
public:
  // Watches the current scene for new chips until destroyed; make it after the runtime.
  ScriptedInput(std::vector<ScriptedSwap> swaps, std::vector<ScriptedDrag> drags,
                std::vector<ScriptedTap> taps = {}, std::vector<ScriptedBooster> boosters = {});
  ~ScriptedInput();
  ScriptedInput(const ScriptedInput&) = delete;
  ScriptedInput& operator=(const ScriptedInput&) = delete;

  // The pointer events of the drags and taps for the frame after `stepped` frames: a
  // press at the drag's frame, a move on each of the next N, a release on the one after;
  // a tap's press, and its release in the next frame.
  void FeedDrags(long stepped, PointerSink& pointer) const;
  // Clicks the booster buttons due at `stepped`; a button that is not shown then is a
  // warning in the log, and a click that throws is an error there, as the engine logs a
  // player's press that throws within a frame.
  void PressBoosters(long stepped) const;
  // Asks the chips of the swaps due at `stepped` to Swap; a cell without a chip is a
  // warning in the log.
  void ApplySwaps(long stepped) const;
  // Call after each step: notes the chips that have appeared, once the build is marked;
  // until then it marks the build as soon as a board stands.
  void AfterStep();
  // The chips that exist now belong to the build and are not counted.
  void MarkBuilt();
  // MarkBuilt, once a board has been built (the build raises the session's event stamp);
  // a level started by its button builds its board within a frame.
  void MarkBuiltOnceTheBoardStands();
  // The last frame count at which scripted input still acts.
  long LastInputFrame() const { return last_; }

  // Chips created after the build, by KindName, and their total.
  nlohmann::ordered_json Created() const;

private:
  std::vector<ScriptedSwap> swaps_;
  std::vector<ScriptedDrag> drags_;
  std::vector<ScriptedTap> taps_;
  std::vector<ScriptedBooster> boosters_;
  long last_ = -1;
  bool built_ = false;
  // The chips that joined the scene since the last tally (the scene tells at once); the
  // tally counts those still there after the step, by the kind they have by then.
  engine::Scene& scene_;
  uint64_t watcher_ = 0;
  std::vector<engine::Ref<Chip>> fresh_;
  std::map<std::string, int> created_;
};

} // namespace chipfall::app
