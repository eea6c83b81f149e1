#!/usr/bin/env bash
# Builds the C libraries of the web build once, as static WebAssembly libraries, from
# Debian's own sources (`apt-get source`, so nothing is downloaded from elsewhere):
# FreeType, SDL2, SDL2_ttf (FreeType, no HarfBuzz) and SDL2_image (the game mixes its own
# sound on SDL's audio device). They go to a cache folder under the user's cache home, named by the
# emscripten and library versions, so a second run finds them and returns at once.
# Prints that folder on its last line.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tools/web/common.sh
. "$here/common.sh"

if [ -f "$WEB_LIBS/done" ]; then
  echo "$WEB_LIBS"
  exit 0
fi
lock_beside "$WEB_LIBS"
if [ -f "$WEB_LIBS/done" ]; then
  echo "$WEB_LIBS"
  exit 0
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# What a run that stopped half-way left is built again.
rm -rf "$WEB_LIBS"
mkdir -p "$WEB_LIBS"
jobs=$(nproc 2>/dev/null || echo 2)

fetch() { # $1: source package, $2: version; prints the unpacked folder
  (cd "$work" && apt-get source -qq "$1=$2" >/dev/null 2>&1) || { echo "apt-get source $1=$2 failed (is deb-src on? tools/web/install.sh)" >&2; exit 1; }
  find "$work" -maxdepth 1 -mindepth 1 -type d -name "$3*" | head -n 1
}

build() { # $1: source folder, then cmake options
  local src=$1
  shift
  echo "== $(basename "$src")" >&2
  emcmake cmake -S "$src" -B "$src/build-web" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$WEB_LIBS" -DCMAKE_PREFIX_PATH="$WEB_LIBS" -DCMAKE_FIND_ROOT_PATH="$WEB_LIBS" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$src/configure.log" 2>&1 || { tail -30 "$src/configure.log" >&2; exit 1; }
  cmake --build "$src/build-web" -j "$jobs" >"$src/build.log" 2>&1 || { tail -30 "$src/build.log" >&2; exit 1; }
  cmake --install "$src/build-web" >/dev/null
}

freetype=$(fetch freetype "$FREETYPE_VERSION" freetype-)
build "$freetype" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_ZLIB=ON \
  -DFT_DISABLE_BROTLI=ON
sdl=$(fetch libsdl2 "$SDL_VERSION" libsdl2-)
build "$sdl" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF
ttf=$(fetch libsdl2-ttf "$SDL_TTF_VERSION" libsdl2-ttf-)
build "$ttf" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_INSTALL=ON \
  -DSDL2_DIR="$WEB_LIBS/lib/cmake/SDL2"
image=$(fetch libsdl2-image "$SDL_IMAGE_VERSION" libsdl2-image-)
build "$image" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON \
  -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF \
  -DSDL2_DIR="$WEB_LIBS/lib/cmake/SDL2"
touch "$WEB_LIBS/done"
echo "$WEB_LIBS"
