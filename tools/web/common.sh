# What the web scripts share: the library versions (Debian 12's) and the cache folder.
# The newest Debian revision of an upstream version ($2) of a source package ($1), or $3
# when apt knows no sources yet: a security update replaces a revision in the archive, so a
# pinned one would stop being found.
debian_source() {
  local found
  found=$(apt-cache showsrc "$1" 2>/dev/null | sed -n "s/^Version: \($2+.*\)/\1/p" | sort -uV | tail -n 1)
  echo "${found:-$3}"
}
FREETYPE_VERSION=$(debian_source freetype 2.12.1 2.12.1+dfsg-5+deb12u4)
SDL_VERSION=$(debian_source libsdl2 2.26.5 2.26.5+dfsg-1)
SDL_TTF_VERSION=$(debian_source libsdl2-ttf 2.20.1 2.20.1+dfsg-2)
SDL_IMAGE_VERSION=$(debian_source libsdl2-image 2.6.3 2.6.3+dfsg-1)
# Holds a lock on $1.lock until the script ends: two first runs at once take turns, and
# the second finds what the first made in $1 instead of building into it too.
lock_beside() {
  mkdir -p "$(dirname "$1")"
  exec 9>"$1.lock"
  flock 9
}
# This emscripten's own JavaScript tools find their node modules here.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
emscripten_version=$(emcc --version 2>/dev/null | head -n 1 | grep -o '[0-9][0-9.]*' | head -n 1)
WEB_LIBS=${CHIPFALL_WEB_LIBS:-${XDG_CACHE_HOME:-$HOME/.cache}/chipfall/web-libs-emcc$emscripten_version-sdl$SDL_VERSION-ttf$SDL_TTF_VERSION-image$SDL_IMAGE_VERSION-ft$FREETYPE_VERSION}
# The browser test's driver: a version that runs on Debian 12's node 18.
PUPPETEER_VERSION=21.11.0
