#pragma once

// The tests on a real Java VM: one VM for the test process (a process can make only one),
// started before the first test with the Java service the build compiled on its class
// path and JNI's own checks on (-Xcheck:jni).

#include "engine/core/java_bridge.hpp"
#include "engine/scene/scene_object.hpp"
#include "game/level/messages.hpp"
#include "game/platform/jni_component.hpp"
#include "tests/platform/bridge_fixture.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace chipfall::testsupport {

// The Java service's own record of its calls, read back through the bridge.
class ServiceProbe {
public:
  ServiceProbe() {
    std::string error;
    object_ = engine::JavaHost::Installed()->NewObject(PlatformComponentBase::kServiceClassName, error);
    EXPECT_NE(object_, nullptr) << error;
  }
  // The calls since the last take, each "name(argument,argument)".
  std::vector<std::string> Calls() {
    const engine::JavaResult taken = object_->CallStatic("takeCalls", "()Ljava/lang/String;", {});
    EXPECT_TRUE(taken.Ok()) << taken.error;
    std::vector<std::string> lines;
    std::istringstream in(std::get<std::string>(taken.value));
    for (std::string line; std::getline(in, line);)
      lines.push_back(line);
    return lines;
  }
  engine::JavaResult Call(const char* method, const char* signature,
                          std::vector<engine::JavaValue> args = {}) {
    return object_->CallStatic(method, signature, args);
  }
  void FailNextCall(const std::string& method) {
    EXPECT_TRUE(Call("failNextCall", "(Ljava/lang/String;)V", {method}).Ok());
  }
  void HoldReplies(bool hold) { EXPECT_TRUE(Call("holdReplies", "(Z)V", {hold}).Ok()); }

private:
  std::unique_ptr<engine::JavaObject> object_;
};

// Every reply message the bridge object gets, with the thread it was delivered on.
class ReplyRecorder : public engine::ComponentOf<ReplyRecorder> {
public:
  struct Seen {
    std::string operation;
    std::string data;
    std::thread::id thread;
  };
  std::vector<Seen> seen;

  int Count(const std::string& operation) const {
    int n = 0;
    for (const Seen& s : seen)
      n += s.operation == operation;
    return n;
  }

  const engine::OperationTable* Operations() const override {
    static const engine::OperationTable table = [] {
      engine::OperationTable t;
      for (const char* name : {messages::kOnVideoAdReward, messages::kAdStatusListen, messages::kLoginData})
        t.Add(name, [name](engine::Component& c, const engine::MessageArg& arg) {
          static_cast<ReplyRecorder&>(c).seen.push_back(
              {name, std::any_cast<std::string>(arg), std::this_thread::get_id()});
        });
      return t;
    }();
    return &table;
  }
};

// The bridge of a fresh runtime over the process's VM, with a recorder beside it.
class JvmBridgeTest : public BridgeTest {
protected:
  JvmBridgeTest() {
    // Replies an earlier test left behind, or held, are none of this one's.
    probe.HoldReplies(false);
    EXPECT_TRUE(probe.Call("flushReplies", "()V").Ok());
    engine::JavaHost::Installed()->TakeMessages();
    probe.Calls();
    recorder = rt.scene.Find("Platform")->AddComponent<ReplyRecorder>();
    rt.Step();
  }
  // Steps frames until the condition holds; false after five seconds without.
  bool StepUntil(const std::function<bool()>& condition) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < end) {
      rt.Step();
      if (condition())
        return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
  }
  bool OnJava() const { return dynamic_cast<JniComponent&>(bridge.Platform()).mAndroidObject != nullptr; }

  ServiceProbe probe;
  ReplyRecorder* recorder = nullptr;
};

} // namespace chipfall::testsupport
