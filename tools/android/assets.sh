#!/usr/bin/env bash
# Lays out the Android app's assets in $1 as the game reads them from the APK: levels/ with
# its index.txt (assets cannot be listed) and fonts/ (no fontconfig there), from Debian's
# fonts or the folder in $CHIPFALL_FONTS (latin.ttf, latin-bold.ttf, cjk.ttf).
set -euo pipefail
cd "$(dirname "$0")/../.."
out=${1:?usage: tools/android/assets.sh ASSETS_FOLDER}
mkdir -p "$out/levels" "$out/fonts"
rm -f "$out/levels/"*.json
cp content/levels/*.json content/levels/index.txt "$out/levels/"
if [ -n "${CHIPFALL_FONTS:-}" ]; then
  cp "$CHIPFALL_FONTS"/latin.ttf "$CHIPFALL_FONTS"/latin-bold.ttf "$CHIPFALL_FONTS"/cjk.ttf "$out/fonts/"
else
  cp /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf "$out/fonts/latin.ttf"
  cp /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf "$out/fonts/latin-bold.ttf"
  # FreeType reads the first face of the collection.
  cp /usr/share/fonts/truetype/wqy/wqy-microhei.ttc "$out/fonts/cjk.ttf"
fi
