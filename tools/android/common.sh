# What the Android checks share: the Android build's own CMake options (android/app/
# cmake-arguments.txt, less the NDK toolchain's ANDROID_* ones) and its API level.
android_arguments=$(grep -v '^#' android/app/cmake-arguments.txt | grep -v '^-DANDROID_' | tr '\n' ' ')
android_api=$(sed -n 's/^-DANDROID_PLATFORM=android-//p' android/app/cmake-arguments.txt)
# Debian's copy of Android's jni.h (android-libnativehelper-dev).
android_jni_include=/usr/include/android/nativehelper
