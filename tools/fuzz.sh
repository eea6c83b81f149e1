#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, ASan + UBSan) and shares SECONDS (default 60)
# among them: half for the level loader, a quarter each for the progress file and the
# flags of `chipfall run`. Seeds: the starter levels, the test fixtures and the golden
# levels for the loader, fuzz/seeds/ for the others; what a fuzzer adds stays in
# build/fuzz/corpus-NAME, and a crash is written to build/fuzz/findings/. Extra words after
# SECONDS go to every fuzzer (e.g. -jobs=4).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true

build=build/fuzz
# The fuzz targets' own sources are built -g -O1 with the fuzzer and the sanitizers (their
# CMake flags); the rest of the game they link is only called, and is built quickest.
CXX=${CXX:-clang++-14} cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-O0" \
  -DCHIPFALL_FUZZ=ON -DCHIPFALL_TESTS=OFF -DCHIPFALL_BENCH=OFF -DCHIPFALL_SDL=OFF -DCHIPFALL_JVM=OFF
cmake --build "$build" -j "${FUZZ_BUILD_JOBS:-6}" \
  --target chipfall_fuzz_level chipfall_fuzz_progress chipfall_fuzz_run_flags

mkdir -p "$build/seeds-level" "$build/findings"
cp content/levels/*.json tests/fixtures/*.json tests/golden/*.json "$build/seeds-level/"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

# fuzz NAME SECONDS SEEDS [FLAG]...
fuzz() {
  local name=$1 time=$2 seeds=$3
  shift 3
  echo "== fuzz $name (${time} s)"
  mkdir -p "$build/corpus-$name"
  "$build/chipfall_fuzz_$name" -max_total_time="$time" -artifact_prefix="$build/findings/" "$@" \
    "$build/corpus-$name" "$seeds"
}
quarter=$(((seconds + 3) / 4))
fuzz level $((seconds - 2 * quarter)) "$build/seeds-level" -max_len=16384 -dict=fuzz/level.dict "$@"
fuzz progress "$quarter" fuzz/seeds/progress -max_len=4096 "$@"
fuzz run_flags "$quarter" fuzz/seeds/run-flags -max_len=1024 "$@"
