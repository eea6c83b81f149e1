#include "app/java_platform.hpp"

#include "engine/core/data_folder.hpp"
#include "engine/core/printable_text.hpp"
#include "game/platform/platform_component_base.hpp"

#ifdef CHIPFALL_HAS_JVM
#include "engine/backend/jni/jni_bridge.hpp"
#endif

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>

namespace chipfall::app {

#ifdef CHIPFALL_JVM_LOADER
namespace {

// $CHIPFALL_SERVICE_JAR, else the installed one in the data folder, else the build's.
std::string ServiceJar() {
  if (const char* jar = std::getenv("CHIPFALL_SERVICE_JAR"); jar && *jar)
    return jar;
  const std::filesystem::path data = engine::GameDataFolder().found;
  std::error_code ec;
  if (!data.empty() && std::filesystem::is_regular_file(data / "java/chipfall_service.jar", ec))
    return (data / "java/chipfall_service.jar").string();
  return CHIPFALL_SERVICE_JAR;
}

// Why the class path cannot hold the service: a jar that is missing or no zip archive
// would only show later as a class Java cannot find. Empty when it may; a folder of
// classes is taken as it is.
std::string ServiceJarProblem(const std::string& jar) {
  std::error_code ec;
  const std::string name = "the Java service " + engine::ShortPrintableText(jar);
  if (!std::filesystem::exists(jar, ec))
    return name + " does not exist";
  if (std::filesystem::is_directory(jar, ec))
    return {};
  std::ifstream in(jar, std::ios::binary);
  char magic[4] = {};
  if (!in.read(magic, sizeof magic) ||
      std::string_view(magic, sizeof magic) != std::string_view("PK\x03\x04", 4))
    return name + " is not a jar (no zip archive)";
  return {};
}

} // namespace
#endif

bool StartJavaPlatform(bool embedded, std::string& error) {
#ifdef CHIPFALL_JVM_LOADER
  const std::vector<std::string> preload{PlatformComponentBase::kServiceClassName};
  if (!embedded) {
    std::string none;
    engine::jni::UseRunningVm(preload, none);
    return true;
  }
  engine::jni::EmbeddedVmOptions options;
  options.classPath = ServiceJar();
  if (error = ServiceJarProblem(options.classPath); !error.empty())
    return false;
  // No performance data file (hsperfdata_USER) left in the temporary folder.
  options.options.push_back("-XX:-UsePerfData");
  options.preload = preload;
  return engine::jni::StartEmbeddedVm(options, error);
#elif defined(CHIPFALL_HAS_JVM)
  // The app's own VM came with JNI_OnLoad (app/android_entry.cpp); there is no other.
  if (embedded)
    error = "this build uses the app's Java VM and cannot start one of its own";
  return !embedded;
#else
  if (embedded)
    error = "this build has no Java bridge (it was built without a JDK)";
  return !embedded;
#endif
}

} // namespace chipfall::app
