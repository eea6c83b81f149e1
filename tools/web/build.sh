#!/usr/bin/env bash
# Builds the web version into build/web (or $1): the SDL libraries once (cached,
# tools/web/build-libs.sh), the page's data (the levels, and fonts cut down to the
# characters the game uses with fonttools' pyftsubset), then the game with emcmake:
# build/web/chipfall.html (+ .js, .wasm, .data) and build/web/chipfall_node.js.
set -euo pipefail
cd "$(dirname "$0")/../.."
. tools/web/common.sh
dir=${1:-build/web}
libs=$(tools/web/build-libs.sh | tail -n 1)

data="$dir/data"
mkdir -p "$data/levels" "$data/fonts"
rm -f "$data/levels/"*.json
cp content/levels/*.json "$data/levels/"
# Every character of the game's own texts, and all of printable ASCII for numbers and
# level files.
chars="$dir/font-characters.txt"
{
  cat game/text/*.cpp content/ui/*.cpp content/levels/*.json
  printf '%s' ' !"#$%&'"'"'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\]^_`abcdefghijklmnopqrstuvwxyz{|}~·×…'
} >"$chars"
subset() { # $1: font, $2: out, then options
  local font=$1 out=$2
  shift 2
  if [ ! -f "$out" ] || [ "$chars" -nt "$out" ]; then
    # pyftsubset, run by the system python that Debian's python3-fonttools is for.
    /usr/bin/python3 -m fontTools.subset "$font" --text-file="$chars" --output-file="$out" --layout-features='*' "$@"
  fi
}
subset /usr/share/fonts/truetype/wqy/wqy-microhei.ttc "$data/fonts/cjk.ttf" --font-number=0
subset /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf "$data/fonts/latin.ttf"
subset /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf "$data/fonts/latin-bold.ttf"

emcmake cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DCHIPFALL_SOURCE_DATA=OFF -DCHIPFALL_TESTS=OFF -DCHIPFALL_BENCH=OFF -DCHIPFALL_JVM=OFF -DCHIPFALL_WERROR=ON \
  -DCHIPFALL_WEB_LIBS="$libs" -DCHIPFALL_WEB_DATA="$(cd "$data" && pwd)" >/dev/null
cmake --build "$dir" -j "$(nproc 2>/dev/null || echo 2)"
ls -l "$dir"/chipfall.wasm "$dir"/chipfall.data "$dir"/chipfall_node.wasm | awk '{print $5, $9}'
