# What the Android checks share: the Android build's own CMake options (android/app/
# cmake-arguments.txt, less the NDK toolchain's ANDROID_* ones) and its API level.
android_arguments=$(grep -v '^#' android/app/cmake-arguments.txt | grep -v '^-DANDROID_' | tr '\n' ' ')
android_api=$(sed -n 's/^-DANDROID_PLATFORM=android-//p' android/app/cmake-arguments.txt)
# Debian's copy of Android's jni.h (android-libnativehelper-dev).
android_jni_include=/usr/include/android/nativehelper
# The JNI exports the sources define for the app's Java (ChipfallActivity's natives): the
# library must export each, not leave it behind in a static library's unused object.
android_exports=$( (grep -rhoE 'Java_com_chipfall_game_[A-Za-z0-9_]+' app engine game content || true) | sort -u | tr '\n' ' ')
