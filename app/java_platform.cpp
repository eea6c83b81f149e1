#include "app/java_platform.hpp"

#include "game/platform/platform_component_base.hpp"

#ifdef CHIPFALL_HAS_JVM
#include "engine/backend/jni/jni_bridge.hpp"
#endif

#include <cstdlib>

namespace chipfall::app {

bool StartJavaPlatform(bool embedded, std::string& error) {
#ifdef CHIPFALL_HAS_JVM
  const std::vector<std::string> preload{PlatformComponentBase::kServiceClassName};
  if (!embedded) {
    std::string none;
    engine::jni::UseRunningVm(preload, none);
    return true;
  }
  engine::jni::EmbeddedVmOptions options;
  const char* jar = std::getenv("CHIPFALL_SERVICE_JAR");
  options.classPath = jar && *jar ? jar : CHIPFALL_SERVICE_JAR;
  options.preload = preload;
  return engine::jni::StartEmbeddedVm(options, error);
#else
  if (embedded)
    error = "this build has no Java bridge (it was built without a JDK)";
  return !embedded;
#endif
}

} // namespace chipfall::app
