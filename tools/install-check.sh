#!/usr/bin/env bash
# Makes the .deb and checks that it installs and plays from anywhere: unpacked into a
# folder of its own (any prefix works) and, as root, installed with dpkg -i, then
# `chipfall --version`, the level list's files, the level list drawn offscreen and a
# headless run of an installed level, from a folder that holds no game data. An install
# it made is removed again.
#
#   tools/install-check.sh            builds a package build (build/package) first
#   tools/install-check.sh BUILD_DIR  packs that build as it is (CI packs build/test)
set -euo pipefail
cd "$(dirname "$0")/.."
levels=$(ls content/levels/*.json | wc -l)

if [ $# -ge 1 ]; then
  dir=$1
else
  dir=build/package
  echo "== build the package ($dir)"
  # No source-tree levels in a package: the installed program must find its own.
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr -DCHIPFALL_SOURCE_DATA=OFF \
    -DCHIPFALL_TESTS=OFF -DCHIPFALL_BENCH=OFF >/dev/null
  cmake --build "$dir" -j "$(nproc 2>/dev/null || echo 2)"
fi
rm -f "$dir"/chipfall_*.deb
(cd "$dir" && cpack -G DEB >/dev/null)
deb=$(ls "$dir"/chipfall_*.deb)
echo "== $deb"
contents=$(dpkg-deb --contents "$deb")
for path in ./usr/bin/chipfall ./usr/share/chipfall/levels/01-first-steps.json ./usr/share/chipfall/levels/index.txt \
  ./usr/share/applications/chipfall.desktop ./usr/share/icons/hicolor/256x256/apps/chipfall.png \
  ./usr/share/doc/chipfall/copyright; do
  grep -q " $path\$" <<<"$contents" || { echo "the package lacks $path" >&2; exit 1; }
done

away=$(mktemp -d)
unpacked=$(mktemp -d)
installed=
cleanup() {
  rm -rf "$away" "$unpacked"
  if [ -n "$installed" ]; then dpkg -r chipfall >/dev/null; fi
}
trap cleanup EXIT

# $1: the program; $2: the data folder it must find.
check() {
  local chipfall=$1 data=$2
  (
    cd "$away"
    "$chipfall" --version | grep -qx "chipfall [0-9.]*" || { echo "$chipfall --version failed" >&2; exit 1; }
    local listed
    listed=$("$chipfall" levels list)
    [ "$(grep -c "^$data/levels/" <<<"$listed")" -eq "$levels" ] ||
      { echo "$chipfall lists other levels than the $levels in $data/levels:" >&2; echo "$listed" >&2; exit 1; }
    "$chipfall" run "$data/levels/01-first-steps.json" --swap 2,2,Top@90 --frames 200 --dump run.json
    grep -q '"score"' run.json || { echo "$chipfall run wrote no state" >&2; exit 1; }
    # The level list drawn offscreen, its captions with the fonts this system has.
    "$chipfall" play --screenshot list.png --frames 30 2>err.txt || { cat err.txt >&2; exit 1; }
    if grep -qi font err.txt; then cat err.txt >&2; exit 1; fi
    # A missing data folder is an error that says where to point, not an empty list.
    if CHIPFALL_DATA_PATH="$away/none" "$chipfall" levels list 2>err.txt; then
      echo "$chipfall listed levels without data" >&2; exit 1
    fi
    grep -q CHIPFALL_DATA_PATH err.txt || { cat err.txt >&2; exit 1; }
  )
}

echo "== unpacked into $unpacked"
dpkg-deb -x "$deb" "$unpacked"
check "$unpacked/usr/bin/chipfall" "$unpacked/usr/share/chipfall"

if [ "$(id -u)" -eq 0 ] && ! dpkg-query -W chipfall >/dev/null 2>&1; then
  echo "== dpkg -i"
  dpkg -i "$deb" >/dev/null
  installed=1
  check /usr/bin/chipfall /usr/share/chipfall
else
  echo "== dpkg -i skipped (not root, or a chipfall package is installed already)"
fi
echo "== the package installs and plays"
