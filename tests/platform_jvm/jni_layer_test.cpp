// The JNI layer itself: calls that cannot be made, threads of the game's own, and the
// VM an Android application hands over.

#include "engine/backend/jni/jni_bridge.hpp"
#include "tests/platform_jvm/jvm_fixture.hpp"

#include <gtest/gtest.h>

#include <thread>

// The entry point a VM looks up by this unmangled name when it loads a native library, declared
// here so that the test can call it as the VM would.
extern "C" jint JNI_OnLoad(JavaVM* vm, void* reserved);

namespace chipfall {
namespace {

using engine::JavaValue;

TEST(JniLayer, ACallThatCannotBeMadeSaysWhyAndTheNextOneWorks) {
  struct Case {
    const char* method;
    const char* signature;
    std::vector<JavaValue> args;
    const char* reason;
  };
  // Three ways to fail: the lookup throws in Java, the arguments disagree with the signature in
  // number or type, or the signature itself is malformed or uses a type the bridge does not carry,
  // such as J (long) or a plain Object.
  const Case cases[] = {
      {"noSuchMethod", "()V", {}, "java.lang.NoSuchMethodError"},
      {"showAd",
       "(I)V",
       {3},
       "java.lang.NoSuchMethodError: static Lcom/chipfall/platform/JniService;.showAd(I)V"},
      {"showAd", "(ILjava/lang/String;)V", {3}, "takes 2 arguments, not 1"},
      {"showAd", "(ILjava/lang/String;)V", {std::string("3"), std::string("x")}, "argument 1 does not fit"},
      {"vibrate", "(J)V", {int32_t{5}}, "is not one the bridge passes"},
      {"vibrate", "(I)", {int32_t{5}}, "is not one the bridge passes"},
      {"vibrate", "(V)V", {}, "is not one the bridge passes"},
      {"getChannel", "()Ljava/lang/Object;", {}, "is not one the bridge passes"},
  };
  testsupport::ServiceProbe probe;
  // Taking the record empties it, so the empty list expected after the loop proves that none of
  // the failed calls reached the service.
  probe.Calls();
  for (const Case& c : cases) {
    const engine::JavaResult result = probe.Call(c.method, c.signature, c.args);
    EXPECT_FALSE(result.Ok()) << c.method << c.signature;
    EXPECT_NE(result.error.find(c.reason), std::string::npos) << result.error;
    EXPECT_NE(result.error.find("com/chipfall/platform/JniService." + std::string(c.method)),
              std::string::npos)
        << result.error;
    EXPECT_TRUE(std::holds_alternative<std::monostate>(result.value));
  }
  EXPECT_EQ(probe.Calls(), std::vector<std::string>{});
  // A Java exception left pending would upset this call; getting 1 shows that the failures were
  // cleared.
  EXPECT_EQ(std::get<int32_t>(probe.Call("getVersionCode", "()I").value), 1);
}

TEST(JniLayer, AClassThatCannotServeMakesNoObject) {
  struct Case {
    const char* className;
    const char* reason;
  };
  // The second class exists, so it gets past loading and fails only on the missing native method.
  const Case cases[] = {
      {"com/chipfall/platform/NoService", "java.lang.NoClassDefFoundError"},
      {"java/lang/Object", "declares no static native sendMessage"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(engine::JavaHost::Installed()->NewObject(c.className, error), nullptr) << c.className;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

TEST(JniLayer, AThreadOfTheGameAttachesItselfToCall) {
  testsupport::ServiceProbe probe;
  probe.Calls();
  engine::JavaResult fromThread;
  std::thread worker([&] {
    std::string error;
    auto own = engine::JavaHost::Installed()->NewObject(PlatformComponentBase::kServiceClassName, error);
    // A failure here is recorded but returns from the lambda only, not from the test.
    ASSERT_NE(own, nullptr) << error;
    fromThread = own->CallStatic("getChannel", "()Ljava/lang/String;", {});
  });
  // Joining first makes sure the worker's write to fromThread is finished and visible before it is
  // read.
  worker.join();
  ASSERT_TRUE(fromThread.Ok()) << fromThread.error;
  EXPECT_EQ(std::get<std::string>(fromThread.value), "desktop-jvm");
  EXPECT_EQ(probe.Calls(), std::vector<std::string>{"getChannel()"});
}

TEST(JniLayer, AVmHandedOverAsAndroidDoesServesTheBridge) {
  std::string error;
  JavaVM* vm = engine::jni::FindRunningVm(error);
  ASSERT_NE(vm, nullptr) << error;
  // The host is kept for comparison: after each uninstall the same VM must give back the same host
  // object, which also leaves later tests with a host.
  engine::JavaHost* before = engine::JavaHost::Installed();
  engine::JavaHost::Install(nullptr);
  EXPECT_EQ(JNI_OnLoad(vm, nullptr), JNI_VERSION_1_6);
  ASSERT_NE(engine::JavaHost::Installed(), nullptr);
  EXPECT_EQ(engine::JavaHost::Installed(), before);

  engine::JavaHost::Install(nullptr);
  EXPECT_TRUE(engine::jni::UseRunningVm({}, error)) << error;
  EXPECT_EQ(engine::JavaHost::Installed(), before);
  EXPECT_FALSE(engine::jni::UseJavaVm(nullptr, {}, error));
  EXPECT_EQ(error, "no Java VM was given");
}

} // namespace
} // namespace chipfall
