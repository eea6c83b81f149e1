// Needs the SDL backend; a headless-only build (CHIPFALL_SDL=OFF) leaves it out.
#ifdef CHIPFALL_HAS_SDL

// Render time per frame of a full 12 × 12 board with every chip moving, drawn by the
// SDL software renderer offscreen at 1080 × 1920. Reports the median and the 99th
// percentile of the frame time (build the render list + draw).
#include "content/art/art_library.hpp"
#include "engine/backend/sdl/sdl_backend.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/render_list.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/runtime.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

namespace {

using chipfall::content::ArtLibrary;

void BM_RenderFullBoard(benchmark::State& state) {
  engine::Runtime rt;
  engine::SdlOptions options;
  options.offscreen = true;
  options.audio = false;
  options.width = 1080;
  options.height = 1920;
  std::string error;
  auto backend = engine::SdlBackend::Create(options, &error);
  if (!backend) {
    state.SkipWithError(error.c_str());
    return;
  }
  rt.input.SetScreenSize(1080, 1920);
  const ArtLibrary& art = ArtLibrary::Get();
  auto* cam = rt.scene.CreateObject("Main Camera");
  cam->SetPosition({0, 0, -10});
  cam->AddComponent<engine::Camera>()->orthographicSize = 12 * 0.37f * 1920 / 1080;
  auto* bg =
      rt.scene.CreateObject("Background")->AddComponent<engine::SpriteRenderer>(art.Sprite("Background"));
  bg->sortingLayer = engine::kLayerBackground;
  bg->Object().SetLocalScale({1.2f, 1.2f, 1});
  std::vector<engine::SceneObject*> chips;
  const char* kinds[] = {"Chip_", "Chip_", "Chip_", "SimpleBomb_", "CrossBomb_"};
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 12; ++x) {
      const engine::Vec3 at{(x - 5.5f) * 0.7f, (y - 5.5f) * 0.7f, 0};
      auto* slot = rt.scene.CreateObject("Slot");
      slot->SetPosition(at);
      slot->AddComponent<engine::SpriteRenderer>(art.Sprite("Slot"));
      auto* chip = rt.scene.CreateObject("Chip");
      chip->SetPosition(at);
      const std::string& colour = ArtLibrary::ColorNames()[static_cast<size_t>((x * 7 + y * 3) % 6)];
      chip->AddComponent<engine::SpriteRenderer>(art.Sprite(kinds[(x + y) % 5] + colour))->sortingLayer =
          engine::kLayerChips;
      chips.push_back(chip);
    }
  engine::RenderList list;
  std::vector<double> ms;
  std::vector<double> buildMs;
  long frame = 0;
  for (auto _ : state) {
    // Every chip moves (a falling wobble) and pulses, as in a cascade.
    ++frame;
    for (size_t i = 0; i < chips.size(); ++i) {
      engine::Vec3 p = chips[i]->Position();
      p.y += 0.01f * std::sin(0.2f * frame + static_cast<float>(i));
      chips[i]->SetPosition(p);
      const float s = 1.0f + 0.05f * std::sin(0.3f * frame + static_cast<float>(i));
      chips[i]->SetLocalScale({s, s, 1});
    }
    const auto t0 = std::chrono::steady_clock::now();
    engine::BuildRenderList(rt.scene, 1080, 1920, list);
    const auto t1 = std::chrono::steady_clock::now();
    backend->Draw(list);
    const auto t2 = std::chrono::steady_clock::now();
    ms.push_back(std::chrono::duration<double, std::milli>(t2 - t0).count());
    buildMs.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
  }
  std::sort(ms.begin(), ms.end());
  if (!ms.empty()) {
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
    state.counters["max_ms"] = ms.back();
    // The share of the frame spent building the list (the rest is drawing).
    std::sort(buildMs.begin(), buildMs.end());
    state.counters["build_median_ms"] = buildMs[buildMs.size() / 2];
  }
  state.counters["draws"] = static_cast<double>(list.commands.size());
}
BENCHMARK(BM_RenderFullBoard)->Unit(benchmark::kMillisecond)->Iterations(200);

void BM_PaintArt(benchmark::State& state) {
  for (auto _ : state)
    benchmark::DoNotOptimize(ArtLibrary::Paint());
}
BENCHMARK(BM_PaintArt)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

#include "content/sound/sound_library.hpp"

namespace {
void BM_SynthesiseSounds(benchmark::State& state) {
  for (auto _ : state)
    benchmark::DoNotOptimize(chipfall::content::SoundLibrary::Synthesise());
}
BENCHMARK(BM_SynthesiseSounds)->Unit(benchmark::kMillisecond)->Iterations(5);
} // namespace

#include "engine/render/texture_resample.hpp"

namespace {
// Resampling the backdrop to a 1080 × 1920 screen (with the play scene's margin): the
// one-time cost the software path pays on the first frame.
void BM_ResampleBackdrop(benchmark::State& state) {
  const engine::SpritePtr bg = ArtLibrary::Get().Sprite("Background");
  for (auto _ : state)
    benchmark::DoNotOptimize(engine::Resample(*bg->texture, bg->rect, 1296, 2304));
}
BENCHMARK(BM_ResampleBackdrop)->Unit(benchmark::kMillisecond)->Iterations(5);

// A chip resampled to its on-screen size, the cost of each new size during a scale clip.
void BM_ResampleChip(benchmark::State& state) {
  const engine::SpritePtr chip = ArtLibrary::Get().Sprite("Chip_Red");
  for (auto _ : state)
    benchmark::DoNotOptimize(engine::Resample(*chip->texture, chip->rect, 78, 78));
}
BENCHMARK(BM_ResampleChip)->Unit(benchmark::kMicrosecond);
} // namespace

#include "app/play_scene.hpp"
#include "game/ui/level_button.hpp"

namespace {
// A level start as a player sees it on the software path at the default 540 × 960:
// the level list, level 10's button pressed, then every frame (step, render list, draw)
// until the board rests, that is until a frame looks like the one before (the level list
// painted only what it shows, and the rest as the window does). Reports the
// worst frame, the 99th percentile and how many frames went over a 60 Hz frame's time.
void BM_LevelStart(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    engine::Runtime rt(7);
    rt.log.SetEcho(false);
    engine::SdlOptions options;
    options.offscreen = true;
    options.audio = false;
    std::string error;
    auto backend = engine::SdlBackend::Create(options, &error);
    if (!backend) {
      state.SkipWithError(error.c_str());
      return;
    }
    rt.input.SetScreenSize(backend->PixelWidth(), backend->PixelHeight());
    chipfall::app::BuildPlayScene(nullptr, 0);
    engine::RenderList list;
    auto frame = [&] {
      rt.input.NewFrame();
      rt.Step(engine::Runtime::kFixedFrameTime);
      engine::BuildRenderList(rt.scene, rt.input.ScreenWidth(), rt.input.ScreenHeight(), list);
      return backend->Draw(list);
    };
    // The level list settles first, and the window paints the rest of the art after its
    // first frame, as it has by the time a player presses a button.
    for (int i = 0; i < 60; ++i)
      frame();
    ArtLibrary::Get().PaintAll();
    chipfall::LevelButton* button = chipfall::LevelButton::Find(10);
    if (!button) {
      state.SkipWithError("no button for level 10");
      return;
    }
    state.ResumeTiming();
    std::vector<double> ms;
    button->LoadLevel();
    for (int i = 0; i < 900; ++i) {
      const auto t0 = std::chrono::steady_clock::now();
      const bool drawn = frame();
      ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
      if (!drawn)
        break;
    }
    state.PauseTiming();
    const long over = std::count_if(ms.begin(), ms.end(), [](double t) { return t > 1000.0 / 60.0; });
    std::sort(ms.begin(), ms.end());
    state.counters["frames"] = static_cast<double>(ms.size());
    state.counters["worst_ms"] = ms.back();
    state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["over_16.7ms"] = static_cast<double>(over);
    chipfall::LevelProfile::main.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LevelStart)->Unit(benchmark::kMillisecond)->Iterations(1);
} // namespace

#endif // CHIPFALL_HAS_SDL
