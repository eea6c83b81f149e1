#pragma once

#include "game/platform/module.hpp"

#include "engine/core/java_bridge.hpp"
#include "game/platform/ads_type.hpp"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Runtime;
}

namespace chipfall {

// The values of an analytics event, in the order they were given.
using EventValues = std::vector<std::pair<std::string, std::string>>;

// key|value|key|value, an empty value written "be_null"; "" for no values.
std::string EventValuesText(const EventValues& values);

// The platform abstraction behind PlatformComponent. This base is the platform with no
// services at all: every operation does nothing and answers the neutral value, and an
// advertisement succeeds at once. It belongs to one runtime, whose bridge object gets
// the simulated replies.
class PlatformInterface {
public:
  explicit PlatformInterface(engine::Runtime& world) : world_(world) {}
  virtual ~PlatformInterface() = default;
  PlatformInterface(const PlatformInterface&) = delete;
  PlatformInterface& operator=(const PlatformInterface&) = delete;

  std::map<std::string, PlatformCallBack> mCallBacks;
  std::string mChannelName;
  std::string mDeviceId;
  int mVersionCode = 0;

  virtual void InitSdk(int type);
  virtual void HideLogo();
  virtual void Vibrate(int time, bool isBattle = false);
  virtual void CheckVersion();
  virtual bool IsIphoneX();
  virtual std::string GetChannel();
  virtual std::string GetDeviceId();
  virtual void Login(int type);
  virtual void LoginData(const std::string& data);
  virtual bool IsVisitor();
  // Replies at once "{type}#1#{placeId}###" (CALL_SUCCESS) to the bridge object's
  // AdStatusListen and then OnVideoAdReward.
  virtual void ShowAd(int type, const std::string& placeId);
  virtual void ShowAd(int type, const std::string& placeId, int px, int py);
  virtual void CloseAd(int type);
  virtual void SubmitScore(int score, int board);
  virtual void OpenLeaderboards();
  virtual void ToShare(const std::string& title, const std::string& content, const std::string& url);
  virtual std::string GetAbTestKeyValue(const std::string& key, const std::string& defaultValue);
  virtual void SentTeaEvent(const std::string& eventName, const std::string& valuesText);
  // The values as EventValuesText, through the virtual SentTeaEvent.
  void SentTeaEvent(const std::string& eventName, const EventValues& values);
  virtual void SentVorplexEvent(const std::string& eventName, const std::string& values);
  virtual void NormalJniMethod(const std::string& method, const std::string& first,
                               const std::string& second);
  virtual void LogEvent(const std::string& event);
  virtual void LogEvent_KTVB(const std::string& event);
  virtual void Rate(int kind);
  virtual bool JoinQQGroup(const std::string& key);
  virtual void CopyToClipboard(const std::string& input);
  virtual void DownloadApp(const std::string& url);
  virtual void OnCheckHotfix();
  virtual int GetVersionCode();
  virtual void exitGame();
  virtual void OnLoginOut();
  virtual std::string GetIDFVAndUA();

  // The messages the platform sent to scene objects since the last call, oldest first;
  // the bridge object delivers them on the main thread. None here.
  virtual std::vector<engine::JavaMessage> TakeReplies();
  // The replies dropped so far, too long or too many to wait for the main thread.
  virtual std::uint64_t DroppedReplies() const;

protected:
  engine::Runtime& World() const { return world_; }

private:
  engine::Runtime& world_;
};

// The iOS platform: no service of its own yet, so the base behaviour.
class IOSComponet : public PlatformInterface {
public:
  using PlatformInterface::PlatformInterface;
};

} // namespace chipfall
