/*
 * Owns the platform object and forwards game calls to it. Platform() is the one place that creates
 * it, so whichever forward runs first triggers the creation, and the virtual ChangingClassName
 * picks the service class just before. The advertising and login versions here ignore the callback
 * they are given; a derived bridge that wants callbacks must store them in mCallBacks itself.
 */
#include "game/platform/platform_component_base.hpp"

#include "engine/runtime.hpp"
#include "game/platform/jni_component.hpp"

#include <algorithm>
#include <cctype>

namespace chipfall {

// Trims leading white space, then compares three lower-cased characters: " iPad13,4" gives "ipa"
// and matches, "iPhone" gives "iph" and does not. A model shorter than three characters never
// matches. The unsigned char conversions are needed because isspace and tolower are undefined for
// negative char values.
bool IsIpad(std::string_view model) {
  const auto space = [](unsigned char c) { return std::isspace(c) != 0; };
  while (!model.empty() && space(static_cast<unsigned char>(model.front())))
    model.remove_prefix(1);
  std::string lower(model.substr(0, 3));
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower == "ipa";
}

// A copy (a template instantiated) makes its own platform on first use.
PlatformComponentBase::PlatformComponentBase(const PlatformComponentBase& other)
    : Component(other), mIsShowingAd(other.mIsShowingAd), channel(other.channel), deviceId(other.deviceId) {}

// Keeps a map that Platform() has already made, so callbacks stored before this call are not lost.
void PlatformComponentBase::OnCreate() {
  if (!mCallBacks)
    mCallBacks = std::make_unique<std::map<std::string, PlatformCallBack>>();
  // The engine keeps one scene for the whole run, so the bridge object outlives every
  // page and level without being marked.
}

PlatformInterface& PlatformComponentBase::Platform() {
  // Repeated from OnCreate because a copied component starts without a map and may be used before
  // OnCreate has run.
  if (!mCallBacks)
    mCallBacks = std::make_unique<std::map<std::string, PlatformCallBack>>();
  if (!mPlatform) {
    // Has to run before the construction below, which reads *mClassName. Once the platform exists,
    // changing the name has no effect on it.
    ChangingClassName();
    World().log.Warning("Test Android Platform");
    mPlatform = std::make_unique<JniComponent>(World(), *mClassName);
  }
  return *mPlatform;
}

void PlatformComponentBase::ChangingClassName() { *mClassName = kServiceClassName; }
void PlatformComponentBase::EnterForeground() {}
// The callback parameter is unnamed because it is dropped here. The type becomes an int, since the
// platform interface takes plain numbers.
void PlatformComponentBase::ShowAd(AdsType type, const std::string& placeId, PlatformCallBack) {
  Platform().ShowAd(static_cast<int>(type), placeId);
}
void PlatformComponentBase::CloseAd(AdsType type) { Platform().CloseAd(static_cast<int>(type)); }
void PlatformComponentBase::AdStatusListen(const std::string&) {}
void PlatformComponentBase::OnVideoAdReward(const std::string&) {}
void PlatformComponentBase::Login(PlatformCallBack) { Platform().Login(1); }
void PlatformComponentBase::LoginData(const std::string& data) { Platform().LoginData(data); }
void PlatformComponentBase::LogEvent(const std::string& event) { Platform().LogEvent(event); }
void PlatformComponentBase::LogEvent_KTVB(const std::string& event) { Platform().LogEvent_KTVB(event); }
void PlatformComponentBase::SentVorplexEvent(const std::string& eventName, const std::string& values) {
  Platform().SentVorplexEvent(eventName, values);
}

// Any of these forwards may be the first use of the platform and so pay for creating it.
void PlatformComponentBase::InitSdk(int type) { Platform().InitSdk(type); }
void PlatformComponentBase::HideLogo() { Platform().HideLogo(); }
void PlatformComponentBase::Vibrate(int time, bool isBattle) { Platform().Vibrate(time, isBattle); }
// An empty channel means not yet known, so an empty answer is not remembered and the platform is
// asked again on the next call. A non-empty answer is kept for the component's life and passed on
// to copies.
std::string PlatformComponentBase::GetChannel() {
  if (channel.empty())
    channel = Platform().GetChannel();
  return channel;
}
// Cached by the same rule as GetChannel.
std::string PlatformComponentBase::GetDeviceId() {
  if (deviceId.empty())
    deviceId = Platform().GetDeviceId();
  return deviceId;
}
bool PlatformComponentBase::IsVisitor() { return Platform().IsVisitor(); }
void PlatformComponentBase::ToShare(const std::string& title, const std::string& content,
                                    const std::string& url) {
  Platform().ToShare(title, content, url);
}
std::string PlatformComponentBase::GetAbTestKeyValue(const std::string& key,
                                                     const std::string& defaultValue) {
  return Platform().GetAbTestKeyValue(key, defaultValue);
}
// Picks the overload taking pairs, which joins them into one text before the platform's own
// version sees them.
void PlatformComponentBase::SentTeaEvent(const std::string& eventName, const EventValues& values) {
  Platform().SentTeaEvent(eventName, values);
}
bool PlatformComponentBase::JoinQQGroup(const std::string& key) { return Platform().JoinQQGroup(key); }
void PlatformComponentBase::CopyToClipboard(const std::string& input) { Platform().CopyToClipboard(input); }
void PlatformComponentBase::DownloadApp(const std::string& url) { Platform().DownloadApp(url); }
int PlatformComponentBase::GetVersionCode() { return Platform().GetVersionCode(); }
void PlatformComponentBase::exitGame() { Platform().exitGame(); }
void PlatformComponentBase::OnLoginOut() { Platform().OnLoginOut(); }
// The chipfall:: qualifier is required: inside the class the plain name finds this member, which
// takes no argument. It reads only the runtime's device model, so it never creates the platform.
bool PlatformComponentBase::IsIpad() const { return chipfall::IsIpad(World().app.deviceModel); }

} // namespace chipfall
