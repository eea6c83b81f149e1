/*
 * Gets a Java VM for the bridge: it picks a libjvm, loads it, takes over a VM that already runs or
 * else creates one, and hands that VM to UseJavaVm with the preload list. The JNI entry points are
 * looked up by name at run time, so a missing library or symbol comes back as text in `error` with
 * a null or false result.
 */
#include "engine/backend/jni/jni_bridge.hpp"

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>

namespace engine::jni {

namespace {

using CreateJavaVm = jint(JNICALL*)(JavaVM**, void**, void*);
using GetCreatedJavaVms = jint(JNICALL*)(JavaVM**, jsize, jsize*);

} // namespace

std::string DefaultJvmLibrary() {
  // A JAVA_HOME that is set wins without a look at the disk; a wrong one shows up as the load
  // error in StartEmbeddedVm. An empty value counts as unset.
  if (const char* home = std::getenv("JAVA_HOME"); home && *home)
    return std::string(home) + "/lib/server/libjvm.so";
  // An installed game may meet another JDK than the one it was built with.
  std::error_code ec;
  constexpr const char* kDebianDefault = "/usr/lib/jvm/default-java/lib/server/libjvm.so";
  // When neither path exists the built-in one is still returned, so the load error names it.
  if (!std::filesystem::exists(CHIPFALL_JVM_LIBRARY, ec) && std::filesystem::exists(kDebianDefault, ec))
    return kDebianDefault;
  return CHIPFALL_JVM_LIBRARY;
}

JavaVM* FindRunningVm(std::string& error) {
  const auto created = reinterpret_cast<GetCreatedJavaVms>(dlsym(RTLD_DEFAULT, "JNI_GetCreatedJavaVMs"));
  if (!created) {
    error = "no Java VM is loaded in this process";
    return nullptr;
  }
  JavaVM* vm = nullptr;
  jsize count = 0;
  // A loaded library whose VM was not created yet answers JNI_OK with a count of 0, so both are
  // checked.
  if (created(&vm, 1, &count) != JNI_OK || count == 0) {
    error = "no Java VM runs in this process";
    return nullptr;
  }
  return vm;
}

bool UseRunningVm(const std::vector<std::string>& preload, std::string& error) {
  JavaVM* vm = FindRunningVm(error);
  return vm && UseJavaVm(vm, preload, error);
}

bool StartEmbeddedVm(const EmbeddedVmOptions& options, std::string& error) {
  const std::string library = options.jvmLibrary.empty() ? DefaultJvmLibrary() : options.jvmLibrary;
  // Global symbols, so that UseRunningVm finds this VM too.
  void* jvm = dlopen(library.c_str(), RTLD_NOW | RTLD_GLOBAL);
  if (!jvm) {
    const char* why = dlerror();
    error = "cannot load " + library + ": " + (why ? why : "unknown reason");
    return false;
  }
  // Kept apart from `error`: finding no running VM is the normal case here and must not be
  // reported as a failure.
  std::string notRunning;
  if (UseRunningVm(options.preload, notRunning))
    return true;
  const auto create = reinterpret_cast<CreateJavaVm>(dlsym(jvm, "JNI_CreateJavaVM"));
  if (!create) {
    error = library + " has no JNI_CreateJavaVM";
    return false;
  }
  std::vector<std::string> texts{"-Djava.class.path=" + options.classPath, "-Xrs"};
  texts.insert(texts.end(), options.options.begin(), options.options.end());
  std::vector<JavaVMOption> vmOptions(texts.size());
  // The options point into the strings of `texts`, which must neither grow nor go away until the
  // VM is created.
  for (size_t i = 0; i < texts.size(); ++i)
    vmOptions[i].optionString = texts[i].data();
  JavaVMInitArgs args{};
  args.version = JNI_VERSION_1_8;
  args.nOptions = static_cast<jint>(vmOptions.size());
  args.options = vmOptions.data();
  // An option the VM does not know makes the creation fail instead of being skipped.
  args.ignoreUnrecognized = JNI_FALSE;
  JavaVM* vm = nullptr;
  JNIEnv* env = nullptr;
  if (const jint made = create(&vm, reinterpret_cast<void**>(&env), &args); made != JNI_OK) {
    error = "the Java VM did not start (JNI_CreateJavaVM: " + std::to_string(made) + ")";
    return false;
  }
  return UseJavaVm(vm, options.preload, error);
}

} // namespace engine::jni
