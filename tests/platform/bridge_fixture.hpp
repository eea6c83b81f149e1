#pragma once

#include "engine/runtime.hpp"
#include "game/platform/platform_component.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace chipfall::testsupport {

// A runtime holding only the bridge object "Platform", its log captured.
class BridgeTest : public ::testing::Test {
protected:
  BridgeTest() : log(rt.log), bridge(PlatformComponent::Instance(rt.scene)) { rt.Step(); }

  // Every advertising callback's (data, status) in the order they ran.
  struct Reply {
    int type;
    CallBackStatus status;
  };
  PlatformCallBack Recorder() {
    return [this](const std::any& data, CallBackStatus status) {
      replies.push_back({std::any_cast<int>(data), status});
    };
  }
  void Send(const char* operation, const std::string& data) {
    rt.scene.Find("Platform")->SendMessage(operation, engine::MessageArg(data));
  }
  int Store(const char* key) const { return rt.store.GetInt(key); }
  bool Logged(engine::LogLevel level, const std::string& text) const { return log.Contains(level, text); }

  engine::Runtime rt;
  engine::LogCapture log;
  PlatformComponent& bridge;
  std::vector<Reply> replies;
};

} // namespace chipfall::testsupport
