#include "app/commands.hpp"
#include "app/play_scene.hpp"

#include "app/frame_loop.hpp"
#include "app/frame_pacer.hpp"
#include "app/java_platform.hpp"
#include "app/recording/replay.hpp"
#include "app/state_dump.hpp"
#include "content/art/art_library.hpp"
#include "content/level_file.hpp"
#include "content/sound/sound_library.hpp"
#include "content/ui/level_list.hpp"
#include "engine/core/data_folder.hpp"
#include "engine/core/joining_thread.hpp"
#include "engine/core/printable_text.hpp"
#include "engine/runtime.hpp"
#include "game/text/language.hpp"
#include "game/ui/play_seed.hpp"
#include "game/ui/settings.hpp"

#ifdef CHIPFALL_HAS_SDL
#include "engine/backend/sdl/sdl_backend.hpp"
#include "engine/backend/sdl/sdl_file_reader.hpp"
#include "engine/input/platform_safe_area.hpp"
#include "engine/render/render_list.hpp"
#endif

#ifdef __GLIBC__
#include <malloc.h>
#endif
#ifdef __EMSCRIPTEN__
#include "engine/render/ui/button.hpp"
#include "engine/render/ui/ui_walk.hpp"

#include <emscripten.h>
#endif

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace chipfall::app {

namespace {

#ifdef CHIPFALL_HAS_SDL
// Beside the player's progress.json: the progress of the development runs (--debug).
constexpr const char* kDevelopmentProgress = "progress-debug.json";

#ifndef __EMSCRIPTEN__
// Painting leaves freed scratch memory behind in the allocator; hand it back to the
// system so that it does not count against the window for as long as it runs.
void ReturnFreeMemory() {
#ifdef __GLIBC__
  malloc_trim(0);
#endif
}

// glibc raises its threshold for mapping a block on its own each time such a block is
// freed, so after the first pictures and sound buffers come and go the big ones land in
// the heap, whose holes stay counted against the window. A fixed threshold keeps every
// block of 128 KiB or more in a map of its own, handed back to the system when freed.
void MapLargeBlocksApart() {
#ifdef __GLIBC__
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}
#endif

// A scripted drag in the window goes through SDL's event queue, so the backend's own
// event handling turns it into pointer input, as it does a person's drag.
class SdlPointer final : public PointerSink {
public:
  explicit SdlPointer(engine::SdlBackend& backend) : backend_(backend) {}
  void Press(PointerKind kind, engine::Vec2 at) override { Push(kind, Event::Press, at); }
  void Move(PointerKind kind, engine::Vec2 to) override { Push(kind, Event::Move, to); }
  void Release(PointerKind kind, engine::Vec2 at) override { Push(kind, Event::Release, at); }

private:
  using Event = engine::SdlBackend::PointerEvent;
  void Push(PointerKind kind, Event event, engine::Vec2 at) {
    std::string error;
    const bool touch = kind == PointerKind::Touch;
    if (!(touch ? backend_.PushFinger(event, at, &error) : backend_.PushMouse(event, at, &error)))
      engine::TheLog().Warning((touch ? "--touch: " : "--drag: ") + error);
  }
  engine::SdlBackend& backend_;
};

// The window's frames: its events, real time (a fixed 1/60 s offscreen, so that a
// scripted screenshot run is reproducible) and the picture of each frame, paced to the
// display's refresh (offscreen frames run as fast as they can).
// With a recording it writes down each frame's input and time step; with a replay it
// steps the recorded ones instead of its own, and reads its events only to see it closed.
class WindowHost final : public FrameHost {
public:
  WindowHost(engine::Runtime& runtime, engine::SdlBackend& backend, bool fixedFrames, Recording* record,
             const ReplayFeed* replay)
      : runtime_(runtime), backend_(backend), pointer_(backend), fixedFrames_(fixedFrames), record_(record),
        replay_(replay), pacer_(backend.RefreshRate()) {}

  PointerSink& Pointer() override { return pointer_; }
  bool FeedInput(long frame) override {
    frame_ = frame;
    if (replay_) {
      engine::Input ignored;
      return backend_.PollEvents(ignored) && replay_->Feed(frame, runtime_.input);
    }
    if (!record_)
      return backend_.PollEvents(runtime_.input);
    record_->frames.emplace_back();
    runtime_.input.Journal(&record_->frames.back().events);
    const bool open = backend_.PollEvents(runtime_.input);
    runtime_.input.Journal(nullptr);
    // A frame that is not stepped is no part of the play.
    if (!open)
      record_->frames.pop_back();
    return open;
  }
  float FrameTime() override {
    float dt = engine::Runtime::kFixedFrameTime;
    if (replay_) {
      dt = replay_->FrameTime(frame_);
    } else if (!fixedFrames_) {
      const auto now = Clock::now();
      dt = std::chrono::duration<float>(now - last_).count();
      last_ = now;
    }
    if (record_)
      record_->frames.back().dt = dt;
    return dt;
  }
  // The quit question answered yes.
  bool Finished(long) override { return runtime_.app.quitRequested; }
  void Present() override {
    // Nothing is seen in the background; a phone may have taken the renderer away.
    if (runtime_.input.InBackground())
      return;
    engine::BuildRenderList(runtime_.scene, runtime_.input.ScreenWidth(), runtime_.input.ScreenHeight(),
                            list_);
    backend_.Draw(list_);
    if (fixedFrames_)
      return;
#ifndef __EMSCRIPTEN__ // a browser paces its animation frames itself, and has no threads
    // The first frame is up: the art it did not need is painted meanwhile, off the frames.
    if (!painter_.joinable())
      painter_ = engine::JoiningThread([](const std::atomic<bool>& stop) {
        content::ArtLibrary::Get().PaintAll(&stop);
        ReturnFreeMemory();
      });
    pacer_.Wait();
#endif
  }

private:
  using Clock = std::chrono::steady_clock;

  engine::Runtime& runtime_;
  engine::SdlBackend& backend_;
  SdlPointer pointer_;
  bool fixedFrames_;
  Recording* record_;
  const ReplayFeed* replay_;
  long frame_ = 0;
  FramePacer pacer_;
  Clock::time_point last_ = Clock::now();
  engine::RenderList list_;
#ifndef __EMSCRIPTEN__
  engine::JoiningThread painter_;
#endif
};

// What a recording of this window play begins with: all the frames will depend on.
Recording StartRecording(const engine::Runtime& runtime, const CommandOptions& o, const LevelProfile* level,
                         int listNumber) {
  Recording r;
  r.seed = o.seed;
  r.debug = o.debug;
  r.language = CurrentLanguage();
  r.store = runtime.store.Values();
  if (level) {
    r.levelText = content::LevelToText(*level);
    r.levelName = o.level.filename().string();
  }
  r.listNumber = listNumber;
  r.width = runtime.input.ScreenWidth();
  r.height = runtime.input.ScreenHeight();
  r.safeArea = runtime.input.SafeArea();
  r.pixelsPerDp = runtime.input.PixelsPerDp();
  r.swaps = o.swaps;
  r.boosters = o.boosters;
  return r;
}

// Everything a window play holds, on the heap: in a browser it outlives PlayCommand,
// which returns once the frames are handed to the page.
struct WindowPlay {
  explicit WindowPlay(uint64_t seed) : runtime(seed) {}
  // The next frame; false once the loop has ended.
  bool Frame() {
    if (options.frames && frame >= *options.frames)
      return false;
    return RunFrame(runtime, *script, *host, frame++);
  }
  // The picture and the dump asked for; the exit code.
  int Finish() {
    std::string error;
    int code = 0;
    if (backend->Offscreen() && !backend->SaveScreenshot(options.screenshot, &error)) {
      std::fprintf(stderr, "chipfall: %s\n", error.c_str());
      code = 1;
    }
    if (!options.dump.empty() && !WriteState(recorder->State(*script), options.dump, error)) {
      std::fprintf(stderr, "chipfall: %s\n", error.c_str());
      code = 1;
    }
    if (recording) {
      recording->playSeeds = PlaySeedsGiven();
      if (!WriteRecording(*recording, options.record.string(), error)) {
        std::fprintf(stderr, "chipfall: %s\n", error.c_str());
        code = 1;
      }
    }
    runtime.audio.SetDevice(nullptr);
    LevelProfile::main.reset();
    return code;
  }

  engine::Runtime runtime;
  std::unique_ptr<engine::SdlBackend> backend;
  std::optional<RunRecorder> recorder;
  std::optional<ScriptedInput> script;
  std::optional<WindowHost> host;
  // --record: what is written down; --replay: what is played again.
  std::optional<Recording> recording;
  std::optional<Recording> replayed;
  std::optional<ReplayFeed> feed;
  CommandOptions options;
  long frame = 0;
};
#ifdef __EMSCRIPTEN__
WindowPlay* webPlay = nullptr;
#endif
#endif

} // namespace

#ifdef __EMSCRIPTEN__
// For the page's own scripts (the browser test): the state --dump writes, now, with the
// screen rectangles of the buttons that take a press ("buttons": name, x, y, w, h in
// canvas pixels, origin bottom-left). "{}" when no play runs.
extern "C" EMSCRIPTEN_KEEPALIVE const char* chipfall_state() {
  static std::string text;
  if (!webPlay)
    return "{}";
  nlohmann::ordered_json state = webPlay->recorder->State(*webPlay->script);
  nlohmann::ordered_json buttons = nlohmann::ordered_json::array();
  const engine::Input& input = webPlay->runtime.input;
  engine::WalkUi(
      webPlay->runtime.scene, input.ScreenWidth(), input.ScreenHeight(), [&](const engine::UiNode& node) {
        auto* button = node.object->GetComponent<engine::Button>();
        if (!button || !button->Enabled() || !button->interactable || !node.interactable)
          return;
        const engine::ScreenRect& r = node.layout.rect;
        buttons.push_back({{"name", node.object->Name()}, {"x", r.x}, {"y", r.y}, {"w", r.w}, {"h", r.h}});
      });
  state["buttons"] = std::move(buttons);
  text = state.dump();
  return text.c_str();
}
#endif

int PlayCommand(const Args& args) {
  int exitCode = 0;
  std::optional<CommandOptions> parsed = ReadCommandLine(Command::Play, args, exitCode);
  if (!parsed)
    return exitCode;
  CommandOptions& o = *parsed;
  if (!o.screenshot.empty() && !o.frames)
    o.frames = 60;
  // Without a level file the window opens on the level list, which needs the levels.
  std::optional<LevelProfile> profile;
  int listNumber = 0;
#ifdef CHIPFALL_HAS_SDL
  // The window's data goes through SDL, which on Android opens the app's assets; for the
  // rest of the program, as in a browser the frames run on after this returns.
  static const engine::SdlFileReader sdlFiles;
  engine::SetDataReader(&sdlFiles);
#endif
  std::optional<Recording> replayed;
  if (!o.replay.empty()) {
    std::string error;
    std::optional<RecordedPlay> play = LoadRecordedPlay(o.replay, error);
    if (!play) {
      std::fprintf(stderr, "chipfall: %s\n", error.c_str());
      return 1;
    }
    replayed = std::move(play->recording);
    profile = std::move(play->level);
    listNumber = replayed->listNumber;
    o.width = replayed->width;
    o.height = replayed->height;
  }
  const engine::DataFolder data = engine::GameDataFolder();
  if (o.level.empty() && !profile) {
    if (!data.Found()) {
      std::fprintf(stderr, "chipfall: %s\n", engine::PrintableText(data.Problem()).c_str());
      return 1;
    }
    try {
      if (content::ListLevelFiles(data.found / "levels").empty()) {
        std::fprintf(stderr, "chipfall: no level files (*.json) in %s\n",
                     engine::PrintableText((data.found / "levels").string()).c_str());
        return 1;
      }
    } catch (const content::LevelFileError& e) {
      std::fprintf(stderr, "chipfall: %s\n", e.what());
      return 1;
    }
  }
  if (!o.level.empty()) {
    try {
      profile = content::LoadLevelFile(o.level);
      profile->fileName = o.level.filename().string();
    } catch (const content::LevelFileError& e) {
      std::fprintf(stderr, "chipfall: %s\n", e.what());
      return 1;
    }
    // A file of the level list plays as that level, so "next level" follows the list.
    // A list that cannot be read leaves the level on its own.
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    try {
      files = content::ListLevelFiles(content::DefaultLevelFolder());
    } catch (const content::LevelFileError&) {
    }
    for (size_t i = 0; i < files.size(); ++i)
      if (std::filesystem::equivalent(files[i], o.level, ec)) {
        listNumber = static_cast<int>(i) + 1;
        break;
      }
  }

#ifndef CHIPFALL_HAS_SDL
  (void)listNumber; // only the window uses it
  std::fputs("chipfall: this build has no window; run headless with `chipfall run LEVEL.json`\n", stderr);
  return 1;
#else
  const bool offscreen = !o.screenshot.empty();
#ifndef __EMSCRIPTEN__
  MapLargeBlocksApart();
#endif
#ifdef __EMSCRIPTEN__
  const bool hasDisplay = true; // the page's canvas
#else
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  const bool hasDisplay = (display && *display) || (wayland && *wayland);
#endif
  constexpr const char* kNoDisplay = "chipfall: no display to open a window on; run headless with `chipfall "
                                     "run LEVEL.json` or save a picture "
                                     "with `chipfall play LEVEL.json --screenshot FILE.png`\n";
  if (!offscreen && !hasDisplay) {
    std::fputs(kNoDisplay, stderr);
    return 1;
  }

  std::string error;
  if (!StartJavaPlatform(o.jvm, error)) {
    std::fprintf(stderr, "chipfall: --jvm: %s\n", error.c_str());
    return 1;
  }
  if (!o.record.empty() && o.jvm) {
    std::fputs("chipfall: --record: a play on the Java VM cannot be played again headless\n", stderr);
    return 1;
  }
  auto play = std::make_unique<WindowPlay>(replayed ? replayed->seed : o.seed);
  engine::Runtime& runtime = play->runtime;
  runtime.app.isEditor = o.debug;
  // The player's progress lives on disk; a screenshot or scripted run keeps it in memory
  // so that it never changes what the player has won, and so does a replay.
  if (!offscreen && !replayed) {
    std::string note;
    std::filesystem::path progress = engine::KeyValueStore::DefaultPath(&note);
#ifdef __ANDROID__
    // No HOME nor XDG there: the app's own storage.
    if (const auto pref = engine::SdlBackend::PrefPath();
        !pref.empty() && !std::getenv("CHIPFALL_DATA_DIR")) {
      progress = pref / "progress.json";
      note.clear();
    }
#endif
    // A development run unlocks every level; what it wins there is no player's progress.
    if (o.debug)
      progress.replace_filename(kDevelopmentProgress);
    if (!note.empty())
      runtime.log.Warning(note);
    runtime.store.Open(progress, &runtime.log);
  }
  // A new player gets the system's language; a picture does not depend on the machine.
  if (o.language)
    SetLanguage(runtime.store, *o.language);
  else
    UseStoredLanguage(runtime.store, offscreen ? Language::Chinese
                                               : LanguageOfLocale(engine::SdlBackend::PreferredLanguage()));
  // A window play gets a fresh board each time unless a seed was given; an offscreen
  // picture stays seeded from the start, as the runner is.
  if (!offscreen)
    SetPlaySeedPolicy(o.seedGiven ? PlaySeedPolicy::Fixed : PlaySeedPolicy::Fresh, o.seed);
  engine::SdlOptions sdl;
  sdl.width = o.width;
  sdl.height = o.height;
  sdl.offscreen = offscreen;
  sdl.vsync = !offscreen;
  sdl.audio = !offscreen; // screenshots are silent
  sdl.safeArea = o.safeArea;
  sdl.dpi = o.dpi;
  play->backend = engine::SdlBackend::Create(sdl, &error);
  std::unique_ptr<engine::SdlBackend>& backend = play->backend;
  if (!backend) {
    if (offscreen)
      std::fprintf(stderr, "chipfall: %s\n", error.c_str());
    else
      std::fprintf(stderr, "%s(%s)\n", kNoDisplay, error.c_str());
    return 1;
  }
  runtime.audio.SetDevice(backend->Audio());
  // The sounds are made on the device's own thread, the first needed first (in a browser,
  // which has no threads, a few in each frame).
  if (engine::AudioDevice* device = backend->Audio())
    for (const engine::ClipPtr& clip : content::SoundLibrary::Get().InOrderOfNeed())
      device->Prepare(clip);
  runtime.input.SetScreenSize(backend->PixelWidth(), backend->PixelHeight());
  runtime.input.SetSafeArea(engine::WidestInsets(o.safeArea, engine::PlatformSafeArea()));
  runtime.input.SetPixelsPerDp(backend->PixelsPerDp());

  // Records the log from the build on, for --dump.
  play->recorder.emplace();
  if (replayed) {
    play->replayed = std::move(replayed);
    play->feed.emplace(*play->replayed);
    StartRecordedScene(runtime, *play->replayed, profile ? &*profile : nullptr);
  } else {
    if (!o.record.empty())
      play->recording = StartRecording(runtime, o, profile ? &*profile : nullptr, listNumber);
    BuildPlayScene(profile ? &*profile : nullptr, listNumber);
  }
  // Frames count from the window's first, as the runner's from the build. A replay's
  // drags and taps are among its recorded events; its swaps and presses are not.
  if (play->replayed)
    play->script.emplace(play->replayed->swaps, std::vector<ScriptedDrag>{}, std::vector<ScriptedTap>{},
                         play->replayed->boosters);
  else
    play->script.emplace(o.swaps, o.drags, o.taps, o.boosters);
  play->script->MarkBuiltOnceTheBoardStands();
  play->host.emplace(runtime, *backend, offscreen, play->recording ? &*play->recording : nullptr,
                     play->feed ? &*play->feed : nullptr);
  play->options = std::move(o);
#ifdef __EMSCRIPTEN__
  webPlay = play.get();
  // The page calls a frame at each of its animation frames.
  emscripten_set_main_loop_arg(
      [](void* arg) {
        auto* p = static_cast<WindowPlay*>(arg);
        if (p->Frame())
          return;
        emscripten_cancel_main_loop();
        p->Finish();
        webPlay = nullptr;
        delete p;
      },
      play.release(), 0, false);
  return 0;
#else
  while (play->Frame()) {
  }
  return play->Finish();
#endif
#endif
}

} // namespace chipfall::app
