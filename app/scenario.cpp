#include "app/scenario.hpp"

#include "app/frame_loop.hpp"
#include "app/state_dump.hpp"
#include "content/level_file.hpp"
#include "content/scene_builder.hpp"
#include "content/ui/booster_bar.hpp"
#include "engine/runtime.hpp"
#include "game/board/field_assistant.hpp"
#include "game/level/level_profile.hpp"
#include "game/session/session_assistant.hpp"

#include <cmath>
#include <memory>

namespace chipfall::app {

namespace {

// The runner's frames: a fixed 1/60 s, the drags straight into engine::Input, and with
// --until-quiet the stop once the board has rested long enough after the last input.
class RunnerHost final : public FrameHost {
public:
  RunnerHost(const CommandOptions& options, const ScriptedInput& script)
      : untilQuiet_(options.untilQuiet), giveUp_(options.giveUp), script_(script) {}

  PointerSink& Pointer() override { return pointer_; }

  // With --give-up the offers of more moves or time are turned down as the bot does.
  bool FeedInput(long) override {
    if (SessionAssistant* session = SessionAssistant::main.Get(); giveUp_ && session && session->wait)
      session->Continue();
    return true;
  }

  bool Finished(long frame) override {
    if (!untilQuiet_)
      return false;
    // The rest is counted from the frame after the last input's own, so an input that
    // changed nothing still gets its two quiet seconds.
    const SessionAssistant* session = SessionAssistant::main.Get();
    const bool inputDone = frame > script_.LastInputFrame();
    quiet_ = inputDone && session && session->CanIWait() ? quiet_ + 1 : 0;
    return quiet_ >= kQuietFrames;
  }

private:
  static inline const int kQuietFrames =
      static_cast<int>(std::ceil(kQuietSeconds / engine::Runtime::kFixedFrameTime));

  bool untilQuiet_;
  bool giveUp_;
  const ScriptedInput& script_;
  InputPointer pointer_;
  int quiet_ = 0;
};

} // namespace

void StartRunnerLevel(engine::Runtime& runtime, const LevelProfile& profile) {
  content::BuildScene(runtime.scene);

  // The level start, as a level button makes it: the profile becomes the current one,
  // the board is built and play starts.
  try {
    SessionAssistant::main->StartLevel(std::make_shared<LevelProfile>(profile));
  } catch (const std::exception& e) {
    runtime.log.Error(std::string("building the board failed: ") + e.what());
  }

  // The booster bar and its pages, the only pages a run has.
  content::BuildBoosterCanvas(runtime.scene);
  // A camera that shows the whole board and reads the pointer.
  AddRunnerCamera(profile.width, profile.height);
}

ScenarioResult RunScenario(const CommandOptions& options) {
  ScenarioResult result;
  LevelProfile profile;
  try {
    profile = content::LoadLevelFile(options.level);
  } catch (const content::LevelFileError& e) {
    result.exitCode = 1;
    result.error = e.what();
    return result;
  }

  engine::Runtime runtime(options.seed);
  runtime.log.SetEcho(false);
  runtime.app.isEditor = options.debug;
  const RunRecorder recorder;
  StartRunnerLevel(runtime, profile);
  ScriptedInput script(options.swaps, options.drags, options.taps, options.boosters);
  script.MarkBuilt();
  RunnerHost host(options, script);
  const int frames = options.frames.value_or(options.untilQuiet ? kQuietFrameCap : kRunFrames);
  RunFrames(runtime, script, host, frames);

  result.state = recorder.State(script);
  // The profile belongs to this run's level; do not leave it to the next one.
  LevelProfile::main.reset();
  return result;
}

} // namespace chipfall::app
