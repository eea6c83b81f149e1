#include "app/frame_loop.hpp"
#include "app/scenario.hpp"
#include "content/level_file.hpp"
#include "engine/runtime.hpp"
#include "game/board/chip.hpp"
#include "game/board/field_assistant.hpp"
#include "game/board/slot.hpp"
#include "game/level/level_profile.hpp"
#include "game/session/session_assistant.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

using namespace chipfall;

// An open 12 x 12 board of five colours and 30 moves whose score goal is out of reach,
// so a play lasts all its moves.
const char* const kLevel = CHIPFALL_SOURCE_DIR "/bench/levels/open-12x12.json";
constexpr int kMoves = 30;
// The board rests this long before each move, as a player's eye would need.
constexpr int kRestFrames = 30;
constexpr int kSettleFrames = 120;
constexpr uint64_t kSeed = 5;

// Plays the level once as a simple player: at each rest, the most valuable move of the
// move finder (the first of equal ones). Gives the swaps and the frames of the play, so
// the runner replays the same 30 moves whatever the build.
class Player final : public app::FrameHost {
public:
  std::vector<app::ScriptedSwap> swaps;
  long frames = 0;

  app::PointerSink& Pointer() override { return pointer_; }

  bool FeedInput(long frame) override {
    SessionAssistant* session = SessionAssistant::main.Get();
    quiet_ = session && session->CanIWait() ? quiet_ + 1 : 0;
    if (swaps.size() >= kMoves || quiet_ < kRestFrames)
      return true;
    const std::vector<Move> moves = session->FindMoves();
    const auto best = std::max_element(
        moves.begin(), moves.end(), [](const Move& a, const Move& b) { return a.potencial < b.potencial; });
    if (best == moves.end())
      return true; // the shuffle deals a new board
    const Side side = best->toX != best->fromX ? Side::Right : Side::Top;
    if (const Slot* slot = FieldAssistant::main->GetSlot(best->fromX, best->fromY))
      if (Chip* chip = slot->GetChip()) {
        chip->Swap(side);
        swaps.push_back({best->fromX, best->fromY, side, frame});
        quiet_ = 0;
      }
    return true;
  }

  bool Finished(long frame) override {
    frames = frame + 1;
    return swaps.size() >= kMoves && quiet_ >= kSettleFrames;
  }

private:
  app::InputPointer pointer_;
  int quiet_ = 0;
};

const Player& RecordedPlay() {
  static const Player play = [] {
    Player p;
    const LevelProfile profile = content::LoadLevelFile(kLevel);
    engine::Runtime runtime(kSeed);
    runtime.log.SetEcho(false);
    app::StartRunnerLevel(runtime, profile);
    app::ScriptedInput none({}, {});
    none.MarkBuilt();
    app::RunFrames(runtime, none, p, app::kQuietFrameCap);
    LevelProfile::main.reset();
    return p;
  }();
  return play;
}

app::CommandOptions RunOptions() {
  app::CommandOptions options;
  options.level = kLevel;
  options.seed = kSeed;
  return options;
}

// `chipfall run` up to and including its first frame: level file, scene, board, session,
// one step and the dump of the state.
void BM_RunnerSetUp(benchmark::State& state) {
  app::CommandOptions options = RunOptions();
  options.frames = 1;
  for (auto _ : state)
    benchmark::DoNotOptimize(app::RunScenario(options));
}
BENCHMARK(BM_RunnerSetUp)->Unit(benchmark::kMillisecond);

// The recorded 30-move play replayed through `chipfall run`, set-up and dump included.
void BM_ScriptedPlay(benchmark::State& state) {
  const Player& play = RecordedPlay();
  app::CommandOptions options = RunOptions();
  options.swaps = play.swaps;
  options.frames = static_cast<int>(play.frames);
  for (auto _ : state)
    benchmark::DoNotOptimize(app::RunScenario(options));
  state.counters["frames"] = static_cast<double>(play.frames);
  state.counters["moves"] = static_cast<double>(play.swaps.size());
}
BENCHMARK(BM_ScriptedPlay)->Unit(benchmark::kMillisecond);

// Times every frame of the recorded play (the scripted swaps, the step and the runner's
// tally) and sorts it by what the board did: moving (a swap, a match or falling chips)
// or at rest.
class TimingHost final : public app::FrameHost {
public:
  std::vector<double> moving;
  std::vector<double> resting;

  app::PointerSink& Pointer() override { return pointer_; }
  bool FeedInput(long) override {
    start_ = std::chrono::steady_clock::now();
    return true;
  }
  void Present() override {
    const double us =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start_).count();
    const SessionAssistant* session = SessionAssistant::main.Get();
    (session && session->CanIWait() ? resting : moving).push_back(us);
  }

private:
  app::InputPointer pointer_;
  std::chrono::steady_clock::time_point start_;
};

double Quantile(std::vector<double> v, double q) {
  if (v.empty())
    return 0.0;
  const auto at = v.begin() + static_cast<std::ptrdiff_t>(q * static_cast<double>(v.size() - 1));
  std::nth_element(v.begin(), at, v.end());
  return *at;
}

// Frames of the recorded play on the open 12 x 12 board: the median and 99th percentile
// of the moving frames (cascades) and the median of the resting ones, in microseconds.
void BM_FramesOfScriptedPlay(benchmark::State& state) {
  const Player& play = RecordedPlay();
  const LevelProfile profile = content::LoadLevelFile(kLevel);
  TimingHost host;
  for (auto _ : state) {
    state.PauseTiming();
    engine::Runtime runtime(kSeed);
    runtime.log.SetEcho(false);
    app::StartRunnerLevel(runtime, profile);
    app::ScriptedInput script(play.swaps, {});
    script.MarkBuilt();
    state.ResumeTiming();
    app::RunFrames(runtime, script, host, play.frames);
    state.PauseTiming();
    LevelProfile::main.reset();
    state.ResumeTiming();
  }
  state.counters["moving_p50_us"] = Quantile(host.moving, 0.5);
  state.counters["moving_p99_us"] = Quantile(host.moving, 0.99);
  state.counters["resting_p50_us"] = Quantile(host.resting, 0.5);
  state.counters["moving_frames"] =
      static_cast<double>(host.moving.size()) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FramesOfScriptedPlay)->Unit(benchmark::kMillisecond);

} // namespace
