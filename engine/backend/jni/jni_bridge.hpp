#pragma once

// The Java bridge over JNI: what the program, an Android entry point and the tests use to
// give the game a Java VM. Game code never includes this; it reaches the VM through
// engine::JavaHost (engine/core/java_bridge.hpp).

#include <jni.h>

#include <string>
#include <vector>

namespace engine::jni {

// Installs the bridge over a VM that exists: the one Android hands over in JNI_OnLoad,
// or one this process created. The classes named in `preload` are looked up now, on the
// calling thread: on Android only a thread the VM started (as the one that loads the
// library) sees the application's classes, so the service class must be found there
// once. The bridge lives for the rest of the process, as the VM does.
bool UseJavaVm(JavaVM* vm, const std::vector<std::string>& preload, std::string& error);

// A desktop program finds or starts its own VM (jvm_loader.cpp); an Android app has the one
// the system started, handed over in JNI_OnLoad, and no libjvm to load.
#ifdef CHIPFALL_JVM_LOADER
// The VM already running in this process, found through JNI_GetCreatedJavaVMs of a libjvm
// loaded with global symbols (looking never loads one); none, with the reason, when there
// is none.
JavaVM* FindRunningVm(std::string& error);

// Installs the bridge over FindRunningVm's VM. False, with the reason, when there is none:
// a desktop game then plays on without Java.
bool UseRunningVm(const std::vector<std::string>& preload, std::string& error);

struct EmbeddedVmOptions {
  // Where the compiled service classes are (a jar or a folder).
  std::string classPath;
  // The libjvm.so to load; empty for DefaultJvmLibrary().
  std::string jvmLibrary;
  // More JVM options, such as "-Xcheck:jni".
  std::vector<std::string> options;
  std::vector<std::string> preload;
};

// $JAVA_HOME/lib/server/libjvm.so when JAVA_HOME is set, else the one the build found, or
// Debian's default-java when that one is gone.
std::string DefaultJvmLibrary();

// Loads libjvm, starts a VM in this process with the class path and installs the bridge
// over it. A process has one VM, ever: when one runs already, the bridge uses it. The VM
// takes no signal the game's own handling needs (-Xrs).
bool StartEmbeddedVm(const EmbeddedVmOptions& options, std::string& error);
#endif

} // namespace engine::jni
