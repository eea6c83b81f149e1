#pragma once

#include "game/platform/module.hpp"

#include "engine/core/key_value_store.hpp"
#include "engine/scene/scene.hpp"
#include "game/platform/platform_component_base.hpp"

namespace chipfall {

// The bridge object "Platform": forwards advertising requests to the platform, keeps their
// callbacks, and takes the service's replies as the messages OnVideoAdReward,
// AdStatusListen and LoginData. Replies Java sends on its own threads wait in the bridge's
// queue and are delivered here, on the main thread, once a frame.
class PlatformComponent : public engine::ComponentOf<PlatformComponent, PlatformComponentBase> {
public:
  static inline engine::SingletonRef<PlatformComponent> _instance;

  // The bridge of the scene's runtime, made on an object "Platform" when there is none.
  static PlatformComponent& Instance(engine::Scene& scene);
  // The bridge if it exists; never makes one.
  static PlatformComponent* Existing() { return _instance.Get(); }

  // The place id of the last advertising request.
  std::string TestPlaceId;

  void ChangingClassName() override;
  void ShowAd(AdsType type, const std::string& placeId, PlatformCallBack callback) override;
  void CloseAd(AdsType type) override;
  // A status report; the game takes no action on it.
  void AdStatusListen(const std::string& data) override;
  // An advertisement's result "{type}#{status}#{placeId}###": a final status (anything but
  // a show or a click) ends the request and runs its callback; every reply raises the
  // counter of its type ("AD_Insert" for interstitials, "AD_Rewarded" for videos).
  void OnVideoAdReward(const std::string& data) override;
  // Keeps the first login callback until a login result; the result itself is ignored.
  void Login(PlatformCallBack callback) override;
  void LoginData(const std::string& data) override;

  void ShowBanner();
  void ShowInterstitial();
  void ShowVideo(PlatformCallBack callback);

  const engine::OperationTable* Operations() const override;

protected:
  void OnCreate() override;
  // Delivers the replies that arrived since the last frame, and says when some were dropped.
  void OnUpdate() override;

private:
  static constexpr double kReplySaveInterval = 1.0; // seconds of unscaled time
  // Holds the store's saves while replies come faster than the interval.
  std::shared_ptr<engine::KeyValueStore::SaveHold> mReplySaves; // shared: components copy
  double mRepliesSavedAt = -kReplySaveInterval;
  std::uint64_t mDroppedReported = 0;
  double mDropsReportedAt = -kReplySaveInterval;
};

} // namespace chipfall
