#!/usr/bin/env bash
# Installs what the web build needs on Debian 12 (as root, or with sudo): emscripten,
# Chromium for the browser test, fonttools for the font subset, npm for the browser
# driver, and the deb-src lines that `apt-get source` needs for the SDL libraries.
set -euo pipefail
SUDO=
[ "$(id -u)" -ne 0 ] && SUDO=sudo

if ! grep -rqs '^Types:.*deb-src\|^deb-src ' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  echo "== enabling deb-src"
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
      $SUDO tee /etc/apt/sources.list.d/chipfall-deb-src.sources >/dev/null
  else
    grep '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' |
      $SUDO tee /etc/apt/sources.list.d/chipfall-deb-src.list >/dev/null
  fi
  sources_added=1
fi

packages=(emscripten chromium python3-fonttools dpkg-dev cmake ninja-build fonts-wqy-microhei fonts-dejavu-core)
missing=()
# Debian's npm, unless a node of another source brings its own.
command -v npm >/dev/null || missing+=(npm)
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ] || [ -n "${sources_added:-}" ]; then
  $SUDO apt-get update -qq
fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
