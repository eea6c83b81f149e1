// The bridge object's advertising state: callbacks kept until a final status, the
// reply counters, and replies that cannot be read. The platform here records requests and
// never answers, so the replies come only from the tests, as the Java service would send them.

#include "game/level/messages.hpp"
#include "tests/platform/bridge_fixture.hpp"

#include <gtest/gtest.h>

namespace chipfall {
namespace {

// ShowAd only appends to the list and does not call the base class, so a request stays pending
// until a test sends its reply.
class QuietPlatform final : public PlatformInterface {
public:
  using PlatformInterface::PlatformInterface;
  // The type number and the place are joined with nothing between them: type 2 for place Banner is
  // stored as "2Banner".
  void ShowAd(int type, const std::string& placeId) override {
    shown.push_back(std::to_string(type) + placeId);
  }
  std::vector<std::string> shown;
};

class AdReplies : public testsupport::BridgeTest {
protected:
  AdReplies() {
    auto platform = std::make_unique<QuietPlatform>(rt);
    // The raw pointer has to be taken before the move, which leaves the local unique_ptr empty.
    // The bridge owns the platform from then on, so quiet is valid only while the bridge keeps it.
    quiet = platform.get();
    bridge.mPlatform = std::move(platform);
  }
  QuietPlatform* quiet = nullptr;
};

// Both requests reach the platform, but callbacks are keyed by "AD_" plus the place, so the two
// share one entry.
TEST_F(AdReplies, TwoBannersBeforeAReplyKeepOneCallback) {
  bridge.ShowBanner();
  bridge.ShowBanner();
  EXPECT_EQ(quiet->shown, (std::vector<std::string>{"2Banner", "2Banner"}));
  ASSERT_EQ(bridge.mCallBacks->size(), 1u);
  EXPECT_EQ(bridge.mCallBacks->count("AD_Banner"), 1u);
  EXPECT_TRUE(bridge.mIsShowingAd);
  EXPECT_EQ(bridge.TestPlaceId, "Banner");
  EXPECT_TRUE(Logged(engine::LogLevel::Info, "播放广告，type：AT_Banner_Bottom,placeId:Banner"));
}

// A reply reads type#status#place. Status 8 leaves the callback waiting and the showing flag set,
// while 15 ends the request as CALL_CLOSE. The counter rises for both, hence 1 and then 2.
TEST_F(AdReplies, AnInterstitialEndsAtItsCloseNotAtItsShowReport) {
  bridge.ShowAd(AdsType::AT_Interstitial, "Interstitial", Recorder());

  Send(messages::kOnVideoAdReward, "3#8#Interstitial###");
  EXPECT_TRUE(bridge.mIsShowingAd);
  EXPECT_EQ(bridge.mCallBacks->count("AD_Interstitial"), 1u);
  EXPECT_TRUE(replies.empty());
  EXPECT_EQ(Store("AD_Insert"), 1);

  Send(messages::kOnVideoAdReward, "3#15#Interstitial###");
  EXPECT_FALSE(bridge.mIsShowingAd);
  EXPECT_EQ(bridge.mCallBacks->count("AD_Interstitial"), 0u);
  ASSERT_EQ(replies.size(), 1u);
  EXPECT_EQ(replies[0].type, 3);
  EXPECT_EQ(replies[0].status, CallBackStatus::CALL_CLOSE);
  EXPECT_EQ(Store("AD_Insert"), 2);
  EXPECT_EQ(Store("AD_Rewarded"), 0);
}

TEST_F(AdReplies, EachReplyRaisesOnlyTheCounterOfItsType) {
  struct Case {
    const char* reply;
    int insert;
    int rewarded;
  };
  // The expected numbers are running totals, so the order of the rows matters: the second Video
  // reply brings rewarded from 1 to 2, and later rows still expect that 2. No callback is
  // registered here, so counting doesn't depend on one.
  const Case cases[] = {
      {"2#1#Banner###", 0, 0},       // banners count nothing
      {"1#1#Top###", 0, 0},          //
      {"4#9#Video###", 0, 1},        // a click report counts too
      {"4#1#Video###", 0, 2},        //
      {"3#6#Interstitial###", 1, 2}, // a failure to load is a reply
      {"5#1#Native###", 1, 2},       //
  };
  for (const Case& c : cases) {
    Send(messages::kOnVideoAdReward, c.reply);
    EXPECT_EQ(Store("AD_Insert"), c.insert) << c.reply;
    EXPECT_EQ(Store("AD_Rewarded"), c.rewarded) << c.reply;
  }
}

TEST_F(AdReplies, AReplyRunsOnlyTheCallbackOfItsPlace) {
  bridge.ShowAd(AdsType::AT_RewardVideo, "Video", Recorder());
  bridge.ShowAd(AdsType::AT_Interstitial, "Interstitial", Recorder());
  // No callback waits for this place, yet the reply still counts by its type.
  Send(messages::kOnVideoAdReward, "4#4#Elsewhere###");
  EXPECT_TRUE(replies.empty());
  EXPECT_EQ(bridge.mCallBacks->size(), 2u);
  EXPECT_EQ(Store("AD_Rewarded"), 1);

  Send(messages::kOnVideoAdReward, "4#14#Video###");
  ASSERT_EQ(replies.size(), 1u);
  EXPECT_EQ(replies[0].status, CallBackStatus::CALL_SKIPPED);
  EXPECT_EQ(bridge.mCallBacks->count("AD_Interstitial"), 1u);
}

// The new request is stored under the same key while the old callback is still running. The old
// entry and the showing flag must therefore be cleared before the callback runs; clearing them
// afterwards would wipe out the new request. The second reply then reaches the recorder, and runs
// stays at 1.
TEST_F(AdReplies, ACallbackMayAskForTheNextAdvertisementOfItsPlace) {
  int runs = 0;
  bridge.ShowAd(AdsType::AT_RewardVideo, "Video", [&](const std::any&, CallBackStatus) {
    ++runs;
    bridge.ShowVideo(Recorder());
  });
  Send(messages::kOnVideoAdReward, "4#1#Video###");
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(bridge.mCallBacks->count("AD_Video"), 1u);
  EXPECT_TRUE(bridge.mIsShowingAd);
  Send(messages::kOnVideoAdReward, "4#1#Video###");
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(replies.size(), 1u);
}

TEST_F(AdReplies, AnUnreadableReplyIsLoggedAndChangesNothing) {
  bridge.ShowInterstitial();
  // In the last text the status starts with a valid number. Reading just the leading 15 would
  // close the advertisement, so the whole field has to be numeric.
  for (const char* bad : {"", "3", "x#15#Interstitial###", "3#close#Interstitial###", "3#15x#Interstitial"}) {
    Send(messages::kOnVideoAdReward, bad);
    EXPECT_TRUE(Logged(engine::LogLevel::Error, "An advertising reply that cannot be read")) << bad;
    // Without clearing, the entry from one bad reply would satisfy the check for the next.
    log.Clear();
  }
  EXPECT_TRUE(bridge.mIsShowingAd);
  EXPECT_EQ(bridge.mCallBacks->size(), 1u);
  EXPECT_EQ(Store("AD_Insert"), 0);
}

TEST_F(AdReplies, StatusReportsAndTheLoginResultRunNoCallback) {
  bridge.Login(Recorder());
  bridge.ShowInterstitial();
  // The same text sent as kOnVideoAdReward would close the interstitial; here the message it
  // arrives under makes the difference.
  Send(messages::kAdStatusListen, "3#15#Interstitial###");
  Send(messages::kLoginData, "visitor#1");
  EXPECT_TRUE(replies.empty());
  EXPECT_EQ(bridge.mCallBacks->count("Login"), 1u);
  EXPECT_TRUE(bridge.mIsShowingAd);
  EXPECT_EQ(Store("AD_Insert"), 0);
}

TEST_F(AdReplies, TheFirstLoginCallbackStays) {
  int first = 0;
  bridge.Login([&](const std::any&, CallBackStatus) { ++first; });
  bridge.Login(Recorder());
  ASSERT_EQ(bridge.mCallBacks->count("Login"), 1u);
  // The stored callback is called directly from the map, which shows which of the two was kept:
  // first becomes 1 and the recorder gets nothing.
  bridge.mCallBacks->at("Login")({}, CallBackStatus::CALL_SUCCESS);
  EXPECT_EQ(first, 1);
  EXPECT_TRUE(replies.empty());
}

} // namespace
} // namespace chipfall
