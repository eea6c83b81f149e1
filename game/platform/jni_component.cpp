/*
 * Carries the game's platform requests to a Java object, or to the simulated services of the base
 * class when no such object could be made. The constructor settles which of the two applies, and
 * the request methods test mAndroidObject before doing anything else. With an object, a request
 * passes through Call, which names the Java method and its JNI signature and logs a failure; Or
 * then turns the answer into a plain C++ value. Replies that arrive later are not returned by the
 * requests but collected through TakeReplies.
 */
#include "game/platform/jni_component.hpp"

#include "engine/runtime.hpp"

namespace chipfall {

namespace {

constexpr char kString[] = "Ljava/lang/String;";

// Joins parameter descriptors into a JNI method signature: {"I", kString} with "V" gives
// "(ILjava/lang/String;)V". Callers pass c_str() of the temporary, which lives until the end of
// the full expression and so outlasts the call.
std::string Signature(std::initializer_list<const char*> parameters, const char* result) {
  std::string text = "(";
  for (const char* p : parameters)
    text += p;
  return text + ")" + result;
}

// Yields the fallback when the value holds another type than T, so an unexpected answer never
// throws. T must match the held alternative exactly; no conversion is tried.
template <class T> T Or(const engine::JavaValue& value, T fallback) {
  const T* held = std::get_if<T>(&value);
  return held ? *held : fallback;
}

} // namespace

JniComponent::JniComponent(engine::Runtime& world, const std::string& className) : IOSComponet(world) {
  std::string error;
  if (engine::JavaHost* host = engine::JavaHost::Installed())
    mAndroidObject = host->NewObject(className, error);
  if (mAndroidObject)
    return;
  // With no host installed the text stays empty and only the info line below is written; a host
  // that reports an error gets both lines.
  if (!error.empty())
    World().log.Error("The Java service could not be made: " + error);
  World().log.Info(
      "No Java service: the platform bridge simulates its services (advertisements succeed at once)");
}

// Needs mAndroidObject to be set, as it is used here without a test. The signature must agree with
// the arguments in number, order and type.
engine::JavaValue JniComponent::Call(const char* method, const char* signature,
                                     std::vector<engine::JavaValue> args) {
  engine::JavaResult result = mAndroidObject->CallStatic(method, signature, args);
  // A failure is only logged; the value is still handed on, and callers that need a result guard
  // it with Or.
  if (!result.Ok())
    World().log.Error(result.error);
  return std::move(result.value);
}

void JniComponent::InitSdk(int type) {
  // The qualified name reaches the base version; a plain InitSdk(type) would call this method
  // again without end.
  if (!mAndroidObject)
    return IOSComponet::InitSdk(type);
  World().log.Warning("Test InitSdk Game");
  Call("initSdk", "(I)V", {type});
}

void JniComponent::HideLogo() {
  if (!mAndroidObject)
    return IOSComponet::HideLogo();
  Call("hideLogo", "()V");
}

void JniComponent::Vibrate(int time, bool isBattle) {
  if (!mAndroidObject)
    return IOSComponet::Vibrate(time, isBattle);
  // Java receives the time alone; isBattle matters only to the base version.
  Call("vibrate", "(I)V", {time});
}

std::string JniComponent::GetChannel() {
  if (!mAndroidObject)
    return IOSComponet::GetChannel();
  // T is spelled out because the literal "" would otherwise deduce const char* instead of
  // std::string.
  return Or<std::string>(Call("getChannel", Signature({}, kString).c_str()), "");
}

void JniComponent::Login(int type) {
  if (!mAndroidObject)
    return IOSComponet::Login(type);
  World().log.Warning("Test Login Game");
  Call("onLogin", "(I)V", {type});
}

bool JniComponent::IsVisitor() {
  if (!mAndroidObject)
    return IOSComponet::IsVisitor();
  return Or(Call("isVisitor", "()Z"), false);
}

void JniComponent::ShowAd(int type, const std::string& placeId) {
  if (!mAndroidObject)
    return IOSComponet::ShowAd(type, placeId);
  Call("showAd", Signature({"I", kString}, "V").c_str(), {type, placeId});
}

void JniComponent::CloseAd(int type) {
  if (!mAndroidObject)
    return IOSComponet::CloseAd(type);
  Call("closeAd", "(I)V", {type});
}

void JniComponent::ToShare(const std::string& title, const std::string& content, const std::string& url) {
  if (!mAndroidObject)
    return IOSComponet::ToShare(title, content, url);
  Call("toShare", Signature({kString, kString, kString}, "V").c_str(), {title, content, url});
}

std::string JniComponent::GetAbTestKeyValue(const std::string& key, const std::string& defaultValue) {
  if (!mAndroidObject)
    return IOSComponet::GetAbTestKeyValue(key, defaultValue);
  return Or(Call("getAbTestKeyValue", Signature({kString, kString}, kString).c_str(), {key, defaultValue}),
            defaultValue);
}

void JniComponent::SentTeaEvent(const std::string& eventName, const std::string& valuesText) {
  if (!mAndroidObject)
    return IOSComponet::SentTeaEvent(eventName, valuesText);
  Call("sentTeaEvent", Signature({kString, kString}, "V").c_str(), {eventName, valuesText});
}

void JniComponent::SentVorplexEvent(const std::string& eventName, const std::string& values) {
  if (!mAndroidObject)
    return IOSComponet::SentVorplexEvent(eventName, values);
  Call("sentVorplexEvent", Signature({kString, kString}, "V").c_str(), {eventName, values});
}

bool JniComponent::JoinQQGroup(const std::string& key) {
  if (!mAndroidObject)
    return IOSComponet::JoinQQGroup(key);
  return Or(Call("joinQQGroup", Signature({kString}, "Z").c_str(), {key}), false);
}

void JniComponent::CopyToClipboard(const std::string& input) {
  if (!mAndroidObject)
    return IOSComponet::CopyToClipboard(input);
  Call("copyTextToClipboard", Signature({kString}, "V").c_str(), {input});
}

void JniComponent::DownloadApp(const std::string& url) {
  if (!mAndroidObject)
    return IOSComponet::DownloadApp(url);
  // The service knows the store page itself.
  Call("OnDownloadApp", "()V");
}

int JniComponent::GetVersionCode() {
  if (!mAndroidObject)
    return IOSComponet::GetVersionCode();
  return Or<int32_t>(Call("getVersionCode", "()I"), 0);
}

void JniComponent::exitGame() {
  if (!mAndroidObject)
    return IOSComponet::exitGame();
  Call("exitGame", "(I)V", {0});
}

void JniComponent::OnLoginOut() {
  if (!mAndroidObject)
    return IOSComponet::OnLoginOut();
  Call("OnLoginOut", "()V");
}

void JniComponent::LogEvent_KTVB(const std::string& event) {
  if (!mAndroidObject)
    return IOSComponet::LogEvent_KTVB(event);
  // The event's name is itself the store key, so an event already marked there ends here without
  // reaching Java.
  if (World().store.GetInt(event) != 0)
    return;
  // Once sent, always sent: the larger value of two games stays.
  World().store.RaiseInt(event, 1);
  Call("onEvent", Signature({kString, kString}, "V").c_str(), {event, std::string()});
}

std::vector<engine::JavaMessage> JniComponent::TakeReplies() {
  engine::JavaHost* host = engine::JavaHost::Installed();
  // The host is looked up afresh and tested too; without it or the Java object the list is empty.
  return mAndroidObject && host ? host->TakeMessages() : std::vector<engine::JavaMessage>{};
}

std::uint64_t JniComponent::DroppedReplies() const {
  const engine::JavaHost* host = engine::JavaHost::Installed();
  return mAndroidObject && host ? host->DroppedMessages() : 0;
}

} // namespace chipfall
