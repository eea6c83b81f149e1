#include "tests/match/match_fixture.hpp"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

const std::vector<std::string> kFullBoard(12, std::string(12, 'o'));

// One search of a settled 12 x 12 board with no line on it: 144 analyses, the turn
// loop's cost each time it looks again.
void BM_FindSolutionsSettled(benchmark::State& state) {
  matchtest::MatchBoard b;
  b.BuildSettled(kFullBoard);
  if (b.session->gravity() != 0) {
    state.SkipWithError("the board did not settle");
    return;
  }
  for (auto _ : state)
    benchmark::DoNotOptimize(b.session->FindSolutions());
}
BENCHMARK(BM_FindSolutionsSettled)->Unit(benchmark::kMicrosecond);

// The same search while a chip moves elsewhere, so every chip runs its full readiness
// checks.
void BM_FindSolutionsWhileMoving(benchmark::State& state) {
  matchtest::MatchBoard b;
  b.BuildSettled(kFullBoard);
  const chipfall::ActivityHold moving =
      chipfall::ActivityCounters::Current().Hold(chipfall::Activity::Gravity);
  for (auto _ : state)
    benchmark::DoNotOptimize(b.session->FindSolutions());
}
BENCHMARK(BM_FindSolutionsWhileMoving)->Unit(benchmark::kMicrosecond);

} // namespace

namespace {

// One move search of a settled 12 x 12 board: 264 pairs, each tried with two virtual
// swaps and two analyses where the cheap filters let it through. The hint and the
// shuffle check run it once per board event.
void BM_FindMovesSettled(benchmark::State& state) {
  matchtest::MatchBoard b;
  b.BuildSettled(kFullBoard);
  if (b.session->gravity() != 0 || !b.session->FindSolutions().empty()) {
    state.SkipWithError("the board did not settle without lines");
    return;
  }
  size_t moves = 0;
  for (auto _ : state) {
    const auto found = b.session->FindMoves();
    moves = found.size();
    benchmark::DoNotOptimize(found.data());
  }
  state.counters["moves"] = static_cast<double>(moves);
}
BENCHMARK(BM_FindMovesSettled)->Unit(benchmark::kMicrosecond);

} // namespace
