/*
 * Supplies the fallback behaviour a platform inherits for services it does not override. Most
 * bodies are empty, but ShowAd plays the service's part: it builds a success reply and hands it
 * straight to the bridge, so the request is finished before ShowAd returns. Event values are
 * flattened to text here and then passed to the virtual text form.
 */
#include "game/platform/platform_interface.hpp"

#include "engine/runtime.hpp"
#include "game/platform/platform_component.hpp"

namespace chipfall {

// Pairs such as level=3 and mode with no value first become "level|3|mode|be_null|", then lose the
// final bar. The placeholder keeps keys and values alternating.
std::string EventValuesText(const EventValues& values) {
  std::string text;
  for (const auto& [key, value] : values) {
    text += key + "|";
    text += (value.empty() ? std::string("be_null") : value) + "|";
  }
  // The check is needed because pop_back on an empty string is undefined.
  if (!text.empty())
    text.pop_back();
  return text;
}

void PlatformInterface::InitSdk(int) {}
void PlatformInterface::HideLogo() {}
void PlatformInterface::Vibrate(int, bool) {}
void PlatformInterface::CheckVersion() {}
bool PlatformInterface::IsIphoneX() { return false; }
std::string PlatformInterface::GetChannel() { return ""; }
std::string PlatformInterface::GetDeviceId() { return ""; }
void PlatformInterface::Login(int) {}
void PlatformInterface::LoginData(const std::string&) {}
bool PlatformInterface::IsVisitor() { return false; }

// Type 2 at "Video" gives "2#1#Video###", the form ReadAdReply splits. The direct calls bypass
// TakeReplies and OnUpdate, so the caller's callback runs inside its own request.
void PlatformInterface::ShowAd(int type, const std::string& placeId) {
  const std::string reply = std::to_string(type) + "#" +
                            std::to_string(static_cast<int>(CallBackStatus::CALL_SUCCESS)) + "#" + placeId +
                            "###";
  PlatformComponent& bridge = PlatformComponent::Instance(World().scene);
  bridge.AdStatusListen(reply);
  bridge.OnVideoAdReward(reply);
}

// Unlike the two-argument form, this one sends no reply.
void PlatformInterface::ShowAd(int, const std::string&, int, int) {}
void PlatformInterface::CloseAd(int) {}
void PlatformInterface::SubmitScore(int, int) {}
void PlatformInterface::OpenLeaderboards() {}
void PlatformInterface::ToShare(const std::string&, const std::string&, const std::string&) {}
std::string PlatformInterface::GetAbTestKeyValue(const std::string&, const std::string& defaultValue) {
  return defaultValue;
}
void PlatformInterface::SentTeaEvent(const std::string&, const std::string&) {}
// Not virtual: a platform overrides the text form alone, and this call reaches that override.
void PlatformInterface::SentTeaEvent(const std::string& eventName, const EventValues& values) {
  SentTeaEvent(eventName, EventValuesText(values));
}
void PlatformInterface::SentVorplexEvent(const std::string&, const std::string&) {}
void PlatformInterface::NormalJniMethod(const std::string&, const std::string&, const std::string&) {}
void PlatformInterface::LogEvent(const std::string&) {}
void PlatformInterface::LogEvent_KTVB(const std::string&) {}
void PlatformInterface::Rate(int) {}
bool PlatformInterface::JoinQQGroup(const std::string&) { return false; }
void PlatformInterface::CopyToClipboard(const std::string&) {}
void PlatformInterface::DownloadApp(const std::string&) {}
void PlatformInterface::OnCheckHotfix() {}
int PlatformInterface::GetVersionCode() { return 0; }
void PlatformInterface::exitGame() {}
void PlatformInterface::OnLoginOut() {}
std::string PlatformInterface::GetIDFVAndUA() { return ""; }
// Simulated replies go directly to the bridge, so there is nothing to queue.
std::vector<engine::JavaMessage> PlatformInterface::TakeReplies() { return {}; }

// A constant zero never exceeds the count already reported, so OnUpdate logs no warning about
// drops.
std::uint64_t PlatformInterface::DroppedReplies() const { return 0; }

} // namespace chipfall
