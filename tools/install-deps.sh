#!/usr/bin/env bash
# Installs the Debian 12 packages that building, playing and testing need; with --play
# only those for building and playing the game (tools/play.sh).
# Runs apt-get only when something is missing, so repeated runs are quick.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config clang-format clang-14 libclang-rt-14-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev
  libpng-dev libfontconfig-dev fonts-dejavu-core fonts-wqy-microhei
  nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev
  default-jdk-headless python3
  python3-distributed
)
# CPack's dpkg-shlibdeps reads the program's libraries with file(1) (the install check).
packages+=(file)
# The Android checks (tools/android/): Android's jni.h, the NDK's C++ runtime (libc++), the
# arm64 cross compiler with googletest's sources and qemu to run its tests, aapt2 and
# Android's framework resources.
packages+=(android-libnativehelper-dev libc++-14-dev libc++abi-14-dev crossbuild-essential-arm64 googletest
  qemu-user-static aapt android-framework-res)

# Playing needs a compiler, CMake, SDL and the fonts; no test tools, no JDK.
play_packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev
  libpng-dev libfontconfig-dev fonts-dejavu-core fonts-wqy-microhei nlohmann-json3-dev
)
if [ "${1:-}" = --play ]; then
  packages=("${play_packages[@]}")
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  SUDO=sudo
else
  SUDO=
fi
echo "Installing: ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
