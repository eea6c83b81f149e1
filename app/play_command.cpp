#include "app/commands.hpp"
#include "app/play_scene.hpp"

#include "content/level_file.hpp"
#include "content/scenario.hpp"
#include "content/ui/level_list.hpp"
#include "engine/runtime.hpp"
#include "game/session/session_assistant.hpp"

#ifdef CHIPFALL_HAS_SDL
#include "engine/backend/sdl/sdl_backend.hpp"
#include "engine/render/render_list.hpp"
#endif

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace chipfall::app {

namespace {

struct PlayOptions {
  std::filesystem::path level;
  uint64_t seed = 1;
  int frames = 0; // 0: until the window closes
  std::string screenshot;
  int width = 540;
  int height = 960;
  // --swap, --drag and --dump, as `chipfall run` takes them; no dump unless asked.
  content::ScriptOptions script;
};

constexpr const char* kUsage =
    "usage: chipfall play [LEVEL.json] [--seed N] [--frames N --screenshot FILE.png] "
    "[--size WxH]\n"
    "                     [--swap X,Y,SIDE@FRAME]... [--drag SX,SY,EX,EY@FRAME[+N]]... "
    "[--dump FILE|-]\n";

bool ParseInt(const std::string& text, long long low, long long high, long long& out) {
  char* end = nullptr;
  errno = 0;
  const long long v = std::strtoll(text.c_str(), &end, 10);
  if (errno != 0 || end == text.c_str() || *end != '\0' || v < low || v > high)
    return false;
  out = v;
  return true;
}

std::optional<PlayOptions> Parse(const Args& args, std::string& error) {
  PlayOptions o;
  for (size_t i = 0; i < args.size(); ++i) {
    if (content::ReadScriptFlag(args, i, o.script, error)) {
      if (!error.empty())
        return std::nullopt;
      continue;
    }
    const std::string& a = args[i];
    auto value = [&](const char* what) -> const std::string* {
      if (i + 1 >= args.size()) {
        error = a + " needs " + what;
        return nullptr;
      }
      return &args[++i];
    };
    long long n = 0;
    if (a == "--seed") {
      const std::string* v = value("a number");
      if (!v || !ParseInt(*v, 0, INT64_MAX, n)) {
        error = error.empty() ? "--seed needs a whole number >= 0" : error;
        return std::nullopt;
      }
      o.seed = static_cast<uint64_t>(n);
    } else if (a == "--frames") {
      const std::string* v = value("a number");
      if (!v || !ParseInt(*v, 1, 1'000'000, n)) {
        error = error.empty() ? "--frames needs a whole number from 1 to 1000000" : error;
        return std::nullopt;
      }
      o.frames = static_cast<int>(n);
    } else if (a == "--screenshot") {
      const std::string* v = value("a file name");
      if (!v)
        return std::nullopt;
      o.screenshot = *v;
    } else if (a == "--size") {
      const std::string* v = value("WIDTHxHEIGHT");
      if (!v)
        return std::nullopt;
      const size_t x = v->find('x');
      long long w = 0, h = 0;
      if (x == std::string::npos || !ParseInt(v->substr(0, x), 64, 8192, w) ||
          !ParseInt(v->substr(x + 1), 64, 8192, h)) {
        error = "--size needs WIDTHxHEIGHT, each 64 to 8192";
        return std::nullopt;
      }
      o.width = static_cast<int>(w);
      o.height = static_cast<int>(h);
    } else if (!a.empty() && a[0] == '-') {
      error = "unknown option " + a;
      return std::nullopt;
    } else if (o.level.empty()) {
      o.level = a;
    } else {
      error = "only one level file, please (got " + o.level.string() + " and " + a + ")";
      return std::nullopt;
    }
  }
  if (!o.screenshot.empty() && o.frames == 0)
    o.frames = 60;
  return o;
}

#ifdef CHIPFALL_HAS_SDL
// A board has been built: the build raises the session's event stamp.
bool BoardBuilt() {
  const SessionAssistant* session = SessionAssistant::main.Get();
  return session && session->eventCount > 0;
}

// A scripted drag in the window goes through SDL's event queue, so the backend's own
// event handling turns it into pointer input, as it does a person's drag.
class SdlPointer final : public content::PointerSink {
public:
  explicit SdlPointer(engine::SdlBackend& backend) : backend_(backend) {}
  void Press(engine::Vec2 at) override { Push(engine::SdlBackend::Mouse::Press, at); }
  void Move(engine::Vec2 to) override { Push(engine::SdlBackend::Mouse::Move, to); }
  void Release(engine::Vec2 at) override { Push(engine::SdlBackend::Mouse::Release, at); }

private:
  void Push(engine::SdlBackend::Mouse kind, engine::Vec2 at) {
    std::string error;
    if (!backend_.PushMouse(kind, at, &error))
      engine::TheLog().Warning("--drag: " + error);
  }
  engine::SdlBackend& backend_;
};
#endif

} // namespace

int PlayCommand(const Args& args) {
  std::string error;
  const std::optional<PlayOptions> parsed = Parse(args, error);
  if (!parsed) {
    std::fprintf(stderr, "chipfall play: %s\n%s", error.c_str(), kUsage);
    return 2;
  }
  PlayOptions o = *parsed;
  // Without a level file the window opens on the level list.
  std::optional<LevelProfile> profile;
  int listNumber = 0;
  if (!o.level.empty()) {
    try {
      profile = content::LoadLevelFile(o.level);
    } catch (const content::LevelFileError& e) {
      std::fprintf(stderr, "chipfall: %s\n", e.what());
      return 1;
    }
    // A file of the level list plays as that level, so "next level" follows the list.
    std::error_code ec;
    const auto files = content::ListLevelFiles(content::DefaultLevelFolder());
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
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  const bool hasDisplay = (display && *display) || (wayland && *wayland);
  constexpr const char* kNoDisplay = "chipfall: no display to open a window on; run headless with `chipfall "
                                     "run LEVEL.json` or save a picture "
                                     "with `chipfall play LEVEL.json --screenshot FILE.png`\n";
  if (!offscreen && !hasDisplay) {
    std::fputs(kNoDisplay, stderr);
    return 1;
  }

  engine::Runtime runtime(o.seed);
  // The player's progress lives on disk; a screenshot or scripted run keeps it in memory
  // so that it never changes what the player has won.
  if (!offscreen)
    runtime.store.Open(engine::KeyValueStore::DefaultPath(), &runtime.log);
  engine::SdlOptions sdl;
  sdl.width = o.width;
  sdl.height = o.height;
  sdl.offscreen = offscreen;
  sdl.vsync = !offscreen;
  sdl.audio = !offscreen; // screenshots are silent
  auto backend = engine::SdlBackend::Create(sdl, &error);
  if (!backend) {
    if (offscreen)
      std::fprintf(stderr, "chipfall: %s\n", error.c_str());
    else
      std::fprintf(stderr, "%s(%s)\n", kNoDisplay, error.c_str());
    return 1;
  }
  runtime.audio.SetDevice(backend->Audio());
  runtime.input.SetScreenSize(backend->PixelWidth(), backend->PixelHeight());

  // Records the log from the build on, for --dump.
  const content::RunRecorder recorder;
  BuildPlayScene(profile ? &*profile : nullptr, listNumber);
  content::ScriptedInput script(o.script.swaps, o.script.drags);
  // The board's own chips are not counted as created; a level started by its button
  // builds its board within a frame, so they are marked once a board stands.
  bool marked = BoardBuilt();
  if (marked)
    script.MarkBuilt();
  SdlPointer pointer(*backend);

  engine::RenderList list;
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  for (int frame = 0; o.frames == 0 || frame < o.frames; ++frame) {
    runtime.input.NewFrame();
    // Frames count from the window's first, as the runner's from the build: the drag's
    // events are queued before this frame's events are read, the swaps asked for
    // before its step.
    script.FeedDrags(frame, pointer);
    if (!backend->PollEvents(runtime.input))
      break;
    script.ApplySwaps(frame);
    float dt = engine::Runtime::kFixedFrameTime;
    if (!offscreen) {
      const auto now = Clock::now();
      dt = std::chrono::duration<float>(now - last).count();
      last = now;
    }
    runtime.Step(dt); // the clock caps a long frame at its maximum frame time
    if (marked) {
      script.AfterStep();
    } else if (BoardBuilt()) {
      script.MarkBuilt();
      marked = true;
    }
    engine::BuildRenderList(runtime.scene, runtime.input.ScreenWidth(), runtime.input.ScreenHeight(), list);
    backend->Draw(list);
  }
  int code = 0;
  if (offscreen && !backend->SaveScreenshot(o.screenshot, &error)) {
    std::fprintf(stderr, "chipfall: %s\n", error.c_str());
    code = 1;
  }
  if (!o.script.dump.empty() && !content::WriteState(recorder.State(script), o.script.dump, error)) {
    std::fprintf(stderr, "chipfall: %s\n", error.c_str());
    code = 1;
  }
  runtime.audio.SetDevice(nullptr);
  LevelProfile::main.reset();
  return code;
#endif
}

} // namespace chipfall::app
