/*
 * Connects game code to the platform object in both directions. ShowAd, CloseAd and Login go out
 * through Platform(), which makes the platform on first use; queued replies come back through
 * OnUpdate, which looks up each target object by name and sends it the message. Operations maps
 * message names to the handlers, and OnVideoAdReward matches a result to the callback ShowAd
 * stored under "AD_" plus the place id. That map and mIsShowingAd must be set before the platform
 * is asked, because a reply may arrive inside the call.
 */
#include "game/platform/platform_component.hpp"

#include "engine/core/printable_text.hpp"
#include "engine/runtime.hpp"
#include "engine/scene/scene_object.hpp"
#include "game/level/messages.hpp"

#include <charconv>

namespace chipfall {

namespace {

// The numbers stay plain ints because they come from text; OnVideoAdReward casts the status and
// compares the type with AdsType values.
struct AdReply {
  int type = 0;
  int status = 0;
  std::string placeId;
};

// Succeeds only if the whole text is one number that fits an int: "12" passes, while "", "12a" and
// "+1" fail. After a failure out may already hold a partial value (12 for "12a"), so use it only
// on true.
bool ReadInt(std::string_view text, int& out) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc{} && end == text.data() + text.size();
}

// The first three '#'-separated fields; none unless the first two are whole numbers.
std::optional<AdReply> ReadAdReply(std::string_view data) {
  // For "2#1#Video###" the fields become "2", "1" and "Video", and the remaining "##" is never
  // read. When no '#' is left, the field takes the rest and later fields are empty, so "2#1" is
  // still accepted, with an empty place id.
  std::string_view fields[3];
  for (int i = 0; i < 3; ++i) {
    const size_t hash = data.find('#');
    fields[i] = data.substr(0, hash);
    data = hash == std::string_view::npos ? std::string_view() : data.substr(hash + 1);
  }
  AdReply reply;
  if (!ReadInt(fields[0], reply.type) || !ReadInt(fields[1], reply.status))
    return std::nullopt;
  reply.placeId = std::string(fields[2]);
  return reply;
}

// The service's log lines, kept exactly as the Android game writes them (they are no
// captions: they stay out of the string tables, and are escaped to keep the source's
// literals ASCII): "播放广告，type：" and "关闭banner".
constexpr char kShowAdLine[] = "\u64ad\u653e\u5e7f\u544a\uff0ctype\uff1a";
constexpr char kCloseAdLine[] = "\u5173\u95edbanner";

// The pointer form of any_cast gives null for another type instead of throwing, so a message
// without a string reaches its handler as empty text.
std::string ArgText(const engine::MessageArg& arg) {
  const auto* text = std::any_cast<std::string>(&arg);
  return text ? *text : std::string();
}

} // namespace

PlatformComponent& PlatformComponent::Instance(engine::Scene& scene) {
  if (PlatformComponent* existing = _instance.Get())
    return *existing;
  engine::SceneObject* object = scene.CreateObject("Platform");
  return *object->AddComponent<PlatformComponent>();
}

// The base call makes the callback map first. Setting _instance is what lets Instance and Existing
// find this component, and the latest one created takes the place.
void PlatformComponent::OnCreate() {
  PlatformComponentBase::OnCreate();
  _instance = this;
}

void PlatformComponent::OnUpdate() {
  // Reads mPlatform directly, since Platform() would create the platform just to poll it.
  if (!mPlatform)
    return;
  const double now = World().time.unscaledTime;
  std::vector<engine::JavaMessage> replies = mPlatform->TakeReplies();
  // What the replies change is saved once at the end of the frame, and while they keep
  // coming at most once a second: a synced save per reply would stall the frames.
  if (!replies.empty() && !mReplySaves)
    mReplySaves = std::make_shared<engine::KeyValueStore::SaveHold>(World().store);
  for (engine::JavaMessage& message : replies) {
    // Looked up anew for each message, because the handler of an earlier reply may have changed
    // the scene.
    engine::SceneObject* target = World().scene.Find(message.object);
    if (!target) {
      World().log.Warning("The platform sent " + engine::ShortPrintableText(message.operation) + " to \"" +
                          engine::ShortPrintableText(message.object) + "\", which is not in the scene");
      continue;
    }
    target->SendMessage(message.operation, engine::MessageArg(std::move(message.data)));
  }
  // Runs on frames without replies too, so a hold always ends. If a save was released at 10.0, a
  // reply at 10.3 keeps the hold until the first update at or after 11.0. The start value of minus
  // one interval lets the very first batch be released in its own frame.
  if (mReplySaves && now - mRepliesSavedAt >= kReplySaveInterval) {
    mReplySaves.reset();
    mRepliesSavedAt = now;
  }
  // DroppedReplies is a running total, so the difference gives the new drops: 5 reported and 8 now
  // logs 3 dropped, 8 in all. Drops within a second of the last warning wait and are added to the
  // next one.
  if (const std::uint64_t dropped = mPlatform->DroppedReplies();
      dropped > mDroppedReported && now - mDropsReportedAt >= kReplySaveInterval) {
    World().log.Warning("The platform's replies came too long or too many; " +
                        std::to_string(dropped - mDroppedReported) + " were dropped (" +
                        std::to_string(dropped) + " in all).");
    mDroppedReported = dropped;
    mDropsReportedAt = now;
  }
}

const engine::OperationTable* PlatformComponent::Operations() const {
  // Built once and shared by all instances, so the entries hold member pointers and receive the
  // component at call time. The static_cast requires that the component passed in is a
  // PlatformComponent.
  static const engine::OperationTable table = [] {
    engine::OperationTable t;
    const auto add = [&t](const char* name, void (PlatformComponent::*fn)(const std::string&)) {
      t.Add(name, [fn](engine::Component& c, const engine::MessageArg& arg) {
        (static_cast<PlatformComponent&>(c).*fn)(ArgText(arg));
      });
    };
    add(messages::kOnVideoAdReward, &PlatformComponent::OnVideoAdReward);
    add(messages::kAdStatusListen, &PlatformComponent::AdStatusListen);
    add(messages::kLoginData, &PlatformComponent::LoginData);
    return t;
  }();
  return &table;
}

void PlatformComponent::ChangingClassName() { PlatformComponentBase::ChangingClassName(); }

void PlatformComponent::ShowAd(AdsType type, const std::string& placeId, PlatformCallBack callback) {
  // Must come before mCallBacks is used, as Platform() also makes the map when it is absent.
  PlatformInterface& platform = Platform();
  World().log.Info(kShowAdLine + std::string(AdsTypeName(type)) + ",placeId:" + placeId);
  TestPlaceId = placeId;
  if (callback)
    (*mCallBacks)["AD_" + placeId] = std::move(callback);
  // The flag and callback are set before the request because the base platform answers inside
  // ShowAd; set afterwards, the flag would stay true once that advertisement had already ended.
  mIsShowingAd = true;
  platform.ShowAd(static_cast<int>(type), placeId);
}

// Leaves the showing flag and the stored callback alone; a final status in OnVideoAdReward settles
// them.
void PlatformComponent::CloseAd(AdsType type) {
  PlatformInterface& platform = Platform();
  World().log.Info(kCloseAdLine);
  platform.CloseAd(static_cast<int>(type));
}

void PlatformComponent::AdStatusListen(const std::string&) {}

void PlatformComponent::OnVideoAdReward(const std::string& data) {
  const std::optional<AdReply> reply = ReadAdReply(data);
  if (!reply) {
    World().log.Error("An advertising reply that cannot be read: \"" + engine::ShortPrintableText(data) +
                      "\"");
    return;
  }
  // Called only for its side effect: it makes sure mCallBacks exists, even if a reply comes before
  // any request.
  Platform();
  const auto status = static_cast<CallBackStatus>(reply->status);
  // A show or click is an interim report, so the callback stays stored for the final one. A number
  // that matches no named status counts as final.
  if (status != CallBackStatus::CALL_AD_SHOW && status != CallBackStatus::CALL_AD_CLICK) {
    mIsShowingAd = false;
    const auto it = mCallBacks->find("AD_" + reply->placeId);
    // A repeated final reply finds no entry here, so a stored callback runs at most once.
    if (it != mCallBacks->end()) {
      // Out of the map first: the callback may ask for the next advertisement.
      PlatformCallBack callback = std::move(it->second);
      mCallBacks->erase(it);
      callback(std::any(reply->type), status);
    }
  }
  engine::KeyValueStore& store = World().store;
  // Counters: two games' increments add up (and stop at INT32_MAX).
  if (reply->type == static_cast<int>(AdsType::AT_Interstitial))
    store.AddInt("AD_Insert", 1);
  else if (reply->type == static_cast<int>(AdsType::AT_RewardVideo))
    store.AddInt("AD_Rewarded", 1);
}

// While a login callback is stored, a later one is discarded, but the login request is still sent
// to the platform.
void PlatformComponent::Login(PlatformCallBack callback) {
  PlatformInterface& platform = Platform();
  if (callback && !mCallBacks->count("Login"))
    (*mCallBacks)["Login"] = std::move(callback);
  platform.Login(1);
}

void PlatformComponent::LoginData(const std::string&) {}

void PlatformComponent::ShowBanner() {
  ShowAd(AdsType::AT_Banner_Bottom, "Banner", [](const std::any&, CallBackStatus) {});
}

void PlatformComponent::ShowInterstitial() {
  ShowAd(AdsType::AT_Interstitial, "Interstitial", [](const std::any&, CallBackStatus) {});
}

// All videos share the key "AD_Video", so a new request with a callback replaces one still
// waiting.
void PlatformComponent::ShowVideo(PlatformCallBack callback) {
  ShowAd(AdsType::AT_RewardVideo, "Video", std::move(callback));
}

} // namespace chipfall
