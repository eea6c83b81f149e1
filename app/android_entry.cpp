// How an Android build hands its VM to the game: the activity loads the game's library
// (System.loadLibrary), the VM calls JNI_OnLoad on the loading thread, and the bridge is
// installed over that VM with the service class looked up there, the one thread that sees
// the application's classes. Desktop programs do not use it; the tests on a real VM call
// it as Android would.
#ifdef CHIPFALL_HAS_JVM

#include "engine/backend/jni/jni_bridge.hpp"
#include "engine/input/platform_safe_area.hpp"
#include "game/platform/platform_component_base.hpp"

#include <cstdio>

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
  std::string error;
  if (!engine::jni::UseJavaVm(vm, {chipfall::PlatformComponentBase::kServiceClassName}, error)) {
    std::fprintf(stderr, "chipfall: the platform bridge cannot use this Java VM: %s\n", error.c_str());
    return JNI_ERR;
  }
  return JNI_VERSION_1_6;
}

// The Activity's window-insets listener reports the notch and the gesture bar here, in
// pixels; the window lays out inside what is left from its next frame on.
extern "C" JNIEXPORT void JNICALL Java_com_chipfall_game_ChipfallActivity_nativeSetSafeArea(
    JNIEnv*, jclass, jint top, jint right, jint bottom, jint left) {
  engine::SetPlatformSafeArea(top, right, bottom, left);
}

#endif
