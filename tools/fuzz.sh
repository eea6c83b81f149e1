#!/usr/bin/env bash
# Builds the level loader's libFuzzer target (clang, ASan + UBSan) and runs it for
# SECONDS (default 60). Seeds: the starter levels, the test fixtures and the golden
# levels; what the fuzzer adds stays in build/fuzz/corpus, and a crash is written to
# build/fuzz/findings/. Extra words after SECONDS go to libFuzzer (e.g. -jobs=4).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true

build=build/fuzz
CXX=${CXX:-clang++-14} cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-g -O1" \
  -DCHIPFALL_FUZZ=ON -DCHIPFALL_TESTS=OFF -DCHIPFALL_BENCH=OFF -DCHIPFALL_SDL=OFF
cmake --build "$build" -j "${FUZZ_BUILD_JOBS:-6}" --target chipfall_fuzz_level

mkdir -p "$build/corpus" "$build/seeds" "$build/findings"
cp content/levels/*.json tests/fixtures/*.json tests/golden/*.json "$build/seeds/"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
exec "$build/chipfall_fuzz_level" -max_total_time="$seconds" -max_len=16384 -dict=fuzz/level.dict \
  -artifact_prefix="$build/findings/" "$@" "$build/corpus" "$build/seeds"
