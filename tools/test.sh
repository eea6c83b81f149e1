#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice: a normal build with
# warnings as errors (Release), whose .deb is installed and played (tools/install-check.sh)
# and an address + undefined-behaviour sanitizer build, both with the Java bridge and its
# tests on a real JVM (chipfall_jvm_tests); the Android build's checks (tools/android/);
# the web build's checks (tools/web/test.sh);
# then the tests of runtimes on threads under the thread sanitizer, the store's tests on
# Android's way of saving, and a minute of fuzzing (levels, progress file, run flags).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh

jobs=$(nproc 2>/dev/null || echo 2)
# Tests never touch the player's own progress, and never need a display or a speaker.
export CHIPFALL_DATA_DIR="$(mktemp -d)"
trap 'rm -rf "$CHIPFALL_DATA_DIR"' EXIT
export SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

run_build() {
  local dir=$1
  shift
  echo "== build $dir"
  cmake -S . -B "$dir" -G Ninja -DCHIPFALL_WERROR=ON "$@"
  cmake --build "$dir" -j "$jobs"
  echo "== tests $dir"
  ctest --test-dir "$dir" --output-on-failure -j "$jobs"
}

# Release (-O3): the optimiser finds warnings that lower levels do not, and -Werror makes them fail CI.
run_build build/test -DCMAKE_BUILD_TYPE=Release -DCHIPFALL_JVM=ON
# -O1 keeps sanitizer runs several times faster than -O0 with the same checks; -g1 (line
# tables: a report's stack still names files and lines) compiles a third faster than -g.
run_build build/sanitize -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-g1 -O1" -DCHIPFALL_SANITIZE=ON \
  -DCHIPFALL_BENCH=OFF -DCHIPFALL_JVM=ON
store_tests_on_the_android_save_path() {
  # Android's way of saving (no mkostemp, no renameat2) forced on Linux: the store's kill,
  # two-writer and two-game tests alone, in a small build of their own.
  echo "== store tests on the Android save path"
  cmake -S . -B build/bionic-save -G Ninja -DCHIPFALL_WERROR=ON -DCMAKE_BUILD_TYPE=Release -DCHIPFALL_BIONIC_SAVE=ON \
    -DCHIPFALL_SDL=OFF -DCHIPFALL_BENCH=OFF -DCHIPFALL_JVM=OFF
  cmake --build build/bionic-save -j "$jobs" --target chipfall_store_tests
  if nm -u build/bionic-save/CMakeFiles/chipfall_store_tests.dir/engine/core/key_value_store.cpp.o |
    grep -E 'mkostemp|renameat2'; then
    echo "the Android save path still calls what bionic lacks" >&2
    exit 1
  fi
  build/bionic-save/chipfall_store_tests
}
store_tests_on_the_android_save_path
# The Android build (tools/android/): every source compiled as the NDK would (clang with
# libc++, Android's jni.h), the arm64 build's tests under qemu with its libmain.so checked,
# and the Gradle project's manifest, resources and assets linked by aapt2.
android_checks() {
  echo "== Android: compile check (clang, libc++, Android's jni.h)"
  ANDROID_BUILD_JOBS="$jobs" tools/android/compile-check.sh build/android
  echo "== Android: arm64 cross build, its tests under qemu"
  ANDROID_BUILD_JOBS="$jobs" tools/android/cross-arm64.sh build/arm64
  echo "== Android: the Gradle project's manifest, resources and assets (aapt2)"
  tools/android/check-project.sh
}
android_checks
# The levels keep to their difficulty: a few bot plays of fixed seeds per level.
echo "== level difficulty check"
python3 tools/levels/check.py build/test --jobs "$jobs"
# The bot on a local Dask cluster of two workers, one killed under its shard: the merged
# report stays the one chipfall bot writes alone.
echo "== bot on a cluster"
/usr/bin/python3 tests/cluster/bot_cluster_test.py build/test/chipfall
# The .deb of that build installs and plays from anywhere.
echo "== install check"
tools/install-check.sh build/test
# The same game in a browser: built to WebAssembly (its libraries cached under the user's
# cache folder after the first run), its dumps equal to the native program's, and played in
# headless Chromium with the mouse and a finger.
echo "== web build and browser test"
tools/web/install.sh
tools/web/test.sh build/test
# The thread sanitizer over the tests that run on threads.
echo "== build build/tsan"
# -O1 -g1, as the sanitizer build: the same reports, a shorter build.
cmake -S . -B build/tsan -G Ninja -DCHIPFALL_WERROR=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1" -DCHIPFALL_TSAN=ON -DCHIPFALL_SDL=OFF -DCHIPFALL_BENCH=OFF
cmake --build build/tsan -j "$jobs" --target chipfall_thread_tests
echo "== tests build/tsan (runtimes on threads)"
# Two runtimes side by side, the bot's worker threads (about 15 s more) and a texture
# painted from several threads.
TSAN_OPTIONS=halt_on_error=1 build/tsan/chipfall_thread_tests \
  --gtest_filter='TwoRuntimes.*:RuntimeLocal.*:BotPlays.ResultsDoNotDependOnTheNumberOfThreads:Texture.*'
# A minute of fuzzing keeps the fuzz targets built and their oracles honest: the level
# loader, the progress file and the run flags share it.
echo "== fuzzing (60 s)"
FUZZ_BUILD_JOBS="$jobs" tools/fuzz.sh 60 -print_final_stats=1
echo "== all tests passed (normal, install, sanitizer, Android, web and thread-sanitizer builds, Android save path, fuzzing)"
