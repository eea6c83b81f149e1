#!/usr/bin/env bash
# Checks android/ as far as this machine can without the Android SDK: the Gradle build asks
# for what the Linux checks build (API level, ABIs), and Debian's aapt2 compiles the
# resources and links them with the manifest and the assets against Android's framework
# resources (android-framework-res), as the Gradle build's own aapt2 step does.
set -euo pipefail
cd "$(dirname "$0")/../.."
. tools/android/common.sh
gradle=android/app/build.gradle
status=0
fail() {
  echo "android/: $*" >&2
  status=1
}
grep -q "minSdk $android_api\$" "$gradle" || fail "minSdk is not android-$android_api's $android_api (cmake-arguments.txt)"
for abi in arm64-v8a armeabi-v7a; do
  grep -q "abiFilters.*'$abi'" "$gradle" || fail "the ABI $abi is not built"
done
grep -q "max-page-size=16384" cmake/android.cmake || fail "libmain.so is not linked for 16 KB pages"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
tools/android/assets.sh "$work/assets"
# The package comes from Gradle's namespace, as the Android plugin puts it into the manifest.
sed 's|<manifest |<manifest package="com.chipfall.game" |' android/app/src/main/AndroidManifest.xml >"$work/AndroidManifest.xml"
aapt2 compile --dir android/app/src/main/res -o "$work/res.zip"
aapt2 link -o "$work/chipfall.apk" -I /usr/share/android-framework-res/framework-res.apk \
  --manifest "$work/AndroidManifest.xml" --min-sdk-version "$android_api" --target-sdk-version 35 \
  -A "$work/assets" "$work/res.zip"
badging=$(aapt2 dump badging "$work/chipfall.apk")
manifest=$(aapt2 dump xmltree --file AndroidManifest.xml "$work/chipfall.apk")
contents=$(python3 -m zipfile -l "$work/chipfall.apk")
expect() { # $1: what, $2: text, $3: pattern
  grep -q -- "$3" <<<"$2" || fail "$1 (no \"$3\")"
}
expect "the launcher does not start ChipfallActivity" "$badging" "launchable-activity: name='com.chipfall.game.ChipfallActivity'"
expect "not from API $android_api" "$badging" "sdkVersion:'$android_api'"
expect "not for API 35" "$badging" "targetSdkVersion:'35'"
# Portrait is 1, the game category 0.
expect "the activity is not portrait" "$manifest" "screenOrientation(0x0101001e)=1"
expect "the app is not in the game category" "$manifest" "appCategory(0x01010545)=0"
expect "the level index is not in the assets" "$contents" "assets/levels/index.txt"
for font in latin.ttf latin-bold.ttf cjk.ttf; do
  expect "the font $font is not in the assets" "$contents" "assets/fonts/$font"
done
[ $status -eq 0 ] && echo "android/: the manifest, resources and assets link against API 29's framework resources"
exit $status
