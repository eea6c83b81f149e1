#!/usr/bin/env bash
# The Android build's code on arm64: the headless game, its tests and libmain.so built with
# Debian's cross compiler (glibc, not bionic; no SDL nor a VM) and the tests run under
# qemu-user (the emulator of cmake/toolchains/aarch64-linux-gnu.cmake), then the library
# checked (tools/android/check-library.sh). Build folder: $1.
set -euo pipefail
cd "$(dirname "$0")/../.."
. tools/android/common.sh
dir=${1:-build/arm64}
jobs=${ANDROID_BUILD_JOBS:-$(nproc)}
# The Android build's options, then what the tests need: themselves, and the levels of
# this tree. -O1: a quarter of -O3's compile time, and the tests under qemu stay quick.
# shellcheck disable=SC2086 # one option a word
cmake -S . -B "$dir" -G Ninja --toolchain cmake/toolchains/aarch64-linux-gnu.cmake $android_arguments \
  -DCMAKE_BUILD_TYPE=None -DCMAKE_CXX_FLAGS=-O1 -DCHIPFALL_JNI_INCLUDE_DIR="$android_jni_include" \
  -DCHIPFALL_SDL=OFF -DCHIPFALL_TESTS=ON -DCHIPFALL_SOURCE_DATA=ON -DCHIPFALL_GTEST_SOURCE_DIR=/usr/src/googletest \
  >/dev/null
cmake --build "$dir" -j "$jobs"
# The tests in one process per core, each with its share of them (gtest's sharding): under
# qemu, starting a process for every test, as ctest does, costs more than the tests do.
rm -f "$dir"/shard-*.log
pids=()
for ((i = 0; i < jobs; i++)); do
  (cd "$dir" && GTEST_TOTAL_SHARDS=$jobs GTEST_SHARD_INDEX=$i qemu-aarch64-static -L /usr/aarch64-linux-gnu \
    ./chipfall_tests --gtest_brief=1 >"shard-$i.log" 2>&1) &
  pids+=($!)
done
status=0
for i in "${!pids[@]}"; do
  if ! wait "${pids[$i]}"; then
    echo "== arm64 tests, share $((i + 1)) of $jobs, failed:" >&2
    cat "$dir/shard-$i.log" >&2
    status=1
  fi
done
[ $status -eq 0 ] || exit 1
cat "$dir"/shard-*.log | awk '/tests from .* ran/ {n += $2} END {print "arm64: " n " tests passed under qemu"}'
# shellcheck disable=SC2086 # one name a word
tools/android/check-library.sh "$dir/libmain.so" $android_exports
