#!/usr/bin/env bash
# Builds the Android library (libmain.so) from every source of the Android build as the
# NDK would: clang with libc++ (the NDK's C++ runtime), Android's jni.h and __ANDROID__
# at the app's API level, then checks the library (tools/android/check-library.sh).
# Debian has no bionic, so the C library is glibc's. Build folder: $1 (build/android).
set -euo pipefail
cd "$(dirname "$0")/../.."
. tools/android/common.sh
dir=${1:-build/android}
# shellcheck disable=SC2086 # one option a word
CXX=clang++-14 cmake -S . -B "$dir" -G Ninja $android_arguments -DCMAKE_BUILD_TYPE=None \
  "-DCMAKE_CXX_FLAGS=-O0 -stdlib=libc++ -D__ANDROID__=1 -D__ANDROID_API__=$android_api" \
  -DCHIPFALL_JNI_INCLUDE_DIR="$android_jni_include" >/dev/null
cmake --build "$dir" -j "${ANDROID_BUILD_JOBS:-$(nproc)}" --target main
# shellcheck disable=SC2086 # one name a word
tools/android/check-library.sh "$dir/libmain.so" SDL_main $android_exports
