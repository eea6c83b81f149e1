#pragma once

#include "game/platform/module.hpp"

#include "engine/runtime_local.hpp"
#include "engine/scene/component.hpp"
#include "game/platform/platform_interface.hpp"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace chipfall {

// True when the device model, lower-cased and trimmed, begins with "ipa" (an iPad).
bool IsIpad(std::string_view model);

// The game's end of the platform bridge: the platform implementation, made on first use,
// the pending callbacks, and the pass-through operations scene bindings may call. The
// virtual operations are the ones a bridge may answer in its own way.
class PlatformComponentBase : public engine::Component {
public:
  std::unique_ptr<PlatformInterface> mPlatform;
  // Pending callbacks: "AD_" + place id for advertisements, "Login" for the login.
  std::unique_ptr<std::map<std::string, PlatformCallBack>> mCallBacks;
  // From an advertising request until the service reports a final status for it.
  bool mIsShowingAd = false;
  // Cached answers of GetChannel() and GetDeviceId().
  std::string channel;
  std::string deviceId;
  // The Java service class, set by ChangingClassName.
  static inline engine::RuntimeLocal<std::string> mClassName;
  // The class of the service in platform/java/, in JNI's form.
  static constexpr char kServiceClassName[] = "com/chipfall/platform/JniService";

  virtual void ChangingClassName();
  virtual void EnterForeground();
  virtual void ShowAd(AdsType type, const std::string& placeId, PlatformCallBack callback);
  virtual void CloseAd(AdsType type);
  virtual void AdStatusListen(const std::string& data);
  virtual void OnVideoAdReward(const std::string& data);
  virtual void Login(PlatformCallBack callback);
  virtual void LoginData(const std::string& data);
  virtual void LogEvent(const std::string& event);
  virtual void LogEvent_KTVB(const std::string& event);
  virtual void SentVorplexEvent(const std::string& eventName, const std::string& values);

  // Pass-throughs to the platform.
  void InitSdk(int type);
  void HideLogo();
  void Vibrate(int time, bool isBattle = false);
  std::string GetChannel();
  std::string GetDeviceId();
  bool IsVisitor();
  void ToShare(const std::string& title, const std::string& content, const std::string& url);
  std::string GetAbTestKeyValue(const std::string& key, const std::string& defaultValue);
  void SentTeaEvent(const std::string& eventName, const EventValues& values);
  bool JoinQQGroup(const std::string& key);
  void CopyToClipboard(const std::string& input);
  void DownloadApp(const std::string& url);
  int GetVersionCode();
  void exitGame();
  void OnLoginOut();
  // IsIpad of the application's device model.
  bool IsIpad() const;

  // The platform, made on the first call: the Java service's class is chosen, and the
  // Android platform made for it.
  PlatformInterface& Platform();

protected:
  PlatformComponentBase() = default;
  PlatformComponentBase(const PlatformComponentBase& other);
  void OnCreate() override;
};

} // namespace chipfall
