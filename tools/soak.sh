#!/usr/bin/env bash
# The long soak: the soak tests with PLAYS plays per level file and 20 x PLAYS random
# levels (default 200), random swaps and the rules of a resting board checked before
# each move. Builds build/rel first. A fault prints the level, the seed and the
# `chipfall run` line that repeats the play.
set -euo pipefail
cd "$(dirname "$0")/.."
plays=${1:-200}

cmake -S . -B build/rel -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/rel -j "${SOAK_BUILD_JOBS:-6}" --target chipfall_tests
CHIPFALL_SOAK_PLAYS="$plays" exec build/rel/chipfall_tests --gtest_filter='Soak.*'
