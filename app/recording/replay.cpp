/*
 * Plays a recorded window session again without a window and returns the state it ends in.
 * LoadRecordedPlay reads the file and its level, StartRecordedScene puts the runtime into the
 * recorded starting state and builds the scene, and RunFrames then steps it with a ReplayHost that
 * supplies each frame's events and time step. The starting state has to be complete before the
 * scene is built, because a level may start during the build.
 */
#include "app/recording/replay.hpp"

#include "app/frame_loop.hpp"
#include "app/play_scene.hpp"
#include "app/state_dump.hpp"
#include "content/level_file.hpp"
#include "engine/render/render_list.hpp"
#include "engine/runtime.hpp"
#include "game/level/level_profile.hpp"
#include "game/text/language.hpp"
#include "game/ui/play_seed.hpp"

namespace chipfall::app {

namespace {

// The recorded frames, headless: each frame's events into the input, its time step, and
// the frame's render list built as the window builds it, drawn nowhere.
class ReplayHost final : public FrameHost {
public:
  // Both references are kept, so the runtime and the recording have to outlive the host.
  // ReplayRecording declares them first for that reason.
  ReplayHost(engine::Runtime& runtime, const Recording& recording) : runtime_(runtime), feed_(recording) {}

  PointerSink& Pointer() override { return pointer_; }
  bool FeedInput(long frame) override {
    // FrameTime() is given no frame number and answers for the one noted here, so the input has to
    // be fed before the step is asked for.
    frame_ = frame;
    return feed_.Feed(frame, runtime_.input);
  }
  float FrameTime() override { return feed_.FrameTime(frame_); }
  void Present() override {
    if (!runtime_.input.InBackground())
      engine::BuildRenderList(runtime_.scene, runtime_.input.ScreenWidth(), runtime_.input.ScreenHeight(),
                              list_);
  }
  bool Finished(long) override { return runtime_.app.quitRequested; }

private:
  engine::Runtime& runtime_;
  ReplayFeed feed_;
  InputPointer pointer_;
  long frame_ = 0;
  engine::RenderList list_;
};

} // namespace

std::optional<RecordedPlay> LoadRecordedPlay(const std::filesystem::path& path, std::string& error) {
  std::optional<Recording> recording = ReadRecording(path, error);
  if (!recording)
    return std::nullopt;
  RecordedPlay play{std::move(*recording), std::nullopt};
  // Without level text the play opened on the level list: a success with no level, not an error.
  if (play.recording.levelText.empty())
    return play;
  try {
    play.level = content::ParseLevel(play.recording.levelText, play.recording.levelName);
  } catch (const content::LevelFileError& e) {
    error = e.what();
    return std::nullopt;
  }
  play.level->fileName = play.recording.levelName;
  return play;
}

void StartRecordedScene(engine::Runtime& runtime, const Recording& recording, const LevelProfile* level) {
  runtime.app.isEditor = recording.debug;
  runtime.store.OpenInMemory();
  for (const auto& [key, value] : recording.store)
    runtime.store.SetInt(key, value);
  // Takes the store, so it comes after the recorded entries have been written to it.
  UseStoredLanguage(runtime.store, recording.language);
  SetPlaySeedList(recording.playSeeds);
  runtime.input.SetScreenSize(recording.width, recording.height);
  runtime.input.SetSafeArea(recording.safeArea);
  runtime.input.SetPixelsPerDp(recording.pixelsPerDp);
  BuildPlayScene(level, recording.listNumber);
}

ScenarioResult ReplayRecording(const CommandOptions& options) {
  ScenarioResult result;
  std::string error;
  const std::optional<RecordedPlay> play = LoadRecordedPlay(options.replay, error);
  if (!play) {
    result.exitCode = 1;
    result.error = error;
    return result;
  }
  const Recording& recording = play->recording;
  engine::Runtime runtime(recording.seed);
  runtime.log.SetEcho(false);
  const RunRecorder recorder;
  StartRecordedScene(runtime, recording, play->level ? &*play->level : nullptr);
  // Drags and taps stay empty because their pointer events are already in the recorded frames;
  // feeding them again would double the input.
  ScriptedInput script(recording.swaps, {}, {}, recording.boosters);
  // Takes effect now if a level started with the scene. Otherwise script's AfterStep tries again
  // after each step until a board stands.
  script.MarkBuiltOnceTheBoardStands();
  ReplayHost host(runtime, recording);
  RunFrames(runtime, script, host, options.frames);
  result.state = recorder.State(script);
  LevelProfile::main.reset();
  return result;
}

} // namespace chipfall::app
