# What the web scripts share: the library versions (Debian 12's) and the cache folder.
FREETYPE_VERSION=2.12.1+dfsg-5+deb12u4
SDL_VERSION=2.26.5+dfsg-1
SDL_TTF_VERSION=2.20.1+dfsg-2
SDL_IMAGE_VERSION=2.6.3+dfsg-1
# This emscripten's own JavaScript tools find their node modules here.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
emscripten_version=$(emcc --version 2>/dev/null | head -n 1 | grep -o '[0-9][0-9.]*' | head -n 1)
WEB_LIBS=${CHIPFALL_WEB_LIBS:-${XDG_CACHE_HOME:-$HOME/.cache}/chipfall/web-libs-emcc$emscripten_version-sdl$SDL_VERSION-ttf$SDL_TTF_VERSION-image$SDL_IMAGE_VERSION-ft$FREETYPE_VERSION}
# The browser test's driver: a version that runs on Debian 12's node 18.
PUPPETEER_VERSION=21.11.0
