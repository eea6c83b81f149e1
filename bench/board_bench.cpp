#include "tests/chips/board_fixture.hpp"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

const std::vector<std::string> kFullBoard(12, std::string(12, 'o'));

// Frames of a 12 x 12 board right after its build, with all 144 chips flying in from the
// board's centre (the start of a level). Reported per frame.
void BM_FrameOfSettlingBoard(benchmark::State& state) {
  constexpr int kFrames = 20;
  chipstest::Board b;
  for (auto _ : state) {
    state.PauseTiming();
    b.Build(kFullBoard, true);
    state.ResumeTiming();
    for (int i = 0; i < kFrames; ++i)
      b.rt.Step();
    state.PauseTiming();
    if (b.session->gravity() == 0)
      state.SkipWithError("the board settled before the measured frames ended");
    state.ResumeTiming();
  }
  state.counters["frame"] = benchmark::Counter(static_cast<double>(state.iterations()) * kFrames,
                                               benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameOfSettlingBoard)->Unit(benchmark::kMicrosecond);

// One frame of a settled 12 x 12 board: every chip and cell runs its every-frame step and
// nothing moves.
void BM_FrameOfSettledBoard(benchmark::State& state) {
  chipstest::Board b;
  b.Build(kFullBoard, true);
  if (b.Settle(2000) < 0) {
    state.SkipWithError("the board did not settle");
    return;
  }
  for (auto _ : state)
    b.rt.Step();
  if (b.session->gravity() != 0)
    state.SkipWithError("chips moved on a settled board");
}
BENCHMARK(BM_FrameOfSettledBoard)->Unit(benchmark::kMicrosecond);

} // namespace
