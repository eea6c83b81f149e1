#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Extra arguments go to chipfall.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh --play
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DCHIPFALL_TESTS=OFF -DCHIPFALL_BENCH=OFF \
  -DCHIPFALL_JVM=OFF
cmake --build build/release --target chipfall
exec build/release/chipfall "$@"
