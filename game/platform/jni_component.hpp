#pragma once

#include "game/platform/module.hpp"

#include "game/platform/platform_interface.hpp"

#include <memory>

namespace chipfall {

// The Android platform: each operation calls a static method of the Java service
// (engine::JavaHost; no JNI type reaches the game). Without a Java VM in the process, as
// on a desktop or the web, it is the base platform (advertisements succeed at once) and
// says so once in the log. A Java method that throws is logged and the game goes on.
class JniComponent : public IOSComponet {
public:
  // Makes an instance of the service class ("com/chipfall/platform/JniService") with no
  // arguments, when a VM is installed.
  JniComponent(engine::Runtime& world, const std::string& className);

  // The service instance; none on the simulated platform.
  std::unique_ptr<engine::JavaObject> mAndroidObject;

  void InitSdk(int type) override;
  void HideLogo() override;
  void Vibrate(int time, bool isBattle = false) override;
  std::string GetChannel() override;
  void Login(int type) override;
  bool IsVisitor() override;
  void ShowAd(int type, const std::string& placeId) override;
  void CloseAd(int type) override;
  void ToShare(const std::string& title, const std::string& content, const std::string& url) override;
  // defaultValue when the call fails, with the failure in the log.
  std::string GetAbTestKeyValue(const std::string& key, const std::string& defaultValue) override;
  using PlatformInterface::SentTeaEvent;
  void SentTeaEvent(const std::string& eventName, const std::string& valuesText) override;
  void SentVorplexEvent(const std::string& eventName, const std::string& values) override;
  bool JoinQQGroup(const std::string& key) override;
  void CopyToClipboard(const std::string& input) override;
  void DownloadApp(const std::string& url) override;
  int GetVersionCode() override;
  void exitGame() override;
  void OnLoginOut() override;
  // Once per event name on this device: the store's setting named by the event remembers
  // that it was sent, across runs.
  void LogEvent_KTVB(const std::string& event) override;

  std::vector<engine::JavaMessage> TakeReplies() override;
  std::uint64_t DroppedReplies() const override;

private:
  // The call's result, or none (logged) when it failed.
  engine::JavaValue Call(const char* method, const char* signature, std::vector<engine::JavaValue> args = {});
};

} // namespace chipfall
