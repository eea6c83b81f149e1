/*
 * Starts the embedded Java VM from a GoogleTest environment that registers itself while static
 * variables are initialised, ahead of any test.
 */
#include "engine/backend/jni/jni_bridge.hpp"
#include "game/platform/platform_component_base.hpp"

#include <gtest/gtest.h>

namespace {

class JavaVm final : public ::testing::Environment {
public:
  void SetUp() override {
    engine::jni::EmbeddedVmOptions options;
    options.classPath = CHIPFALL_SERVICE_JAR;
    // No hsperfdata_USER folder left in the temporary folder.
    options.options = {"-Xcheck:jni", "-XX:-UsePerfData"};
    options.preload = {chipfall::PlatformComponentBase::kServiceClassName};
    std::string error;
    ASSERT_TRUE(engine::jni::StartEmbeddedVm(options, error)) << error;
  }
};

// GoogleTest owns and deletes the environment, so nothing here may free it.
[[maybe_unused]] ::testing::Environment* const kJavaVm = ::testing::AddGlobalTestEnvironment(new JavaVm);

} // namespace
