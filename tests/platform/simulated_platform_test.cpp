// Without a Java VM (a desktop or web run) the bridge is the base platform: advertisements
// succeed at once and every other service answers its neutral value.

#include "content/scene_builder.hpp"
#include "engine/core/java_bridge.hpp"
#include "game/platform/jni_component.hpp"
#include "tests/platform/bridge_fixture.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace chipfall {
namespace {

class SimulatedPlatform : public testsupport::BridgeTest {
protected:
  // A fatal failure in SetUp makes GoogleTest skip the test body, so with a Java host installed
  // each test stops here instead of failing on answers a real service gave.
  void SetUp() override {
    ASSERT_EQ(engine::JavaHost::Installed(), nullptr) << "this test binary has no Java VM";
  }
};

// The platform is made lazily: the frame the fixture ran leaves mPlatform null, and the first
// bridge call creates it. The second call must reuse it, which the count of exactly one warning
// proves.
TEST_F(SimulatedPlatform, TheFirstUseSaysWhichPlatformItIsOnce) {
  EXPECT_EQ(bridge.mPlatform, nullptr);
  bridge.HideLogo();
  bridge.ShowBanner();
  EXPECT_NE(dynamic_cast<JniComponent*>(bridge.mPlatform.get()), nullptr);
  EXPECT_EQ(*PlatformComponentBase::mClassName, "com/chipfall/platform/JniService");
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, "Test Android Platform"));
  EXPECT_TRUE(Logged(engine::LogLevel::Info, "No Java service: the platform bridge simulates its services"));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(SimulatedPlatform, EveryAdvertisementSucceedsAtOnce) {
  struct Case {
    std::function<void(PlatformComponent&, PlatformCallBack)> request;
    int type;
    int insert;
    int rewarded;
  };
  // The rows share one bridge and one store, so the two counters are running totals and the order
  // matters: the banner leaves 0 and 0, the interstitial makes AD_Insert 1, and the video keeps
  // that 1 and makes AD_Rewarded 1.
  const Case cases[] = {
      {[](PlatformComponent& b, PlatformCallBack cb) { b.ShowAd(AdsType::AT_Banner_Bottom, "Banner", cb); },
       2, 0, 0},
      {[](PlatformComponent& b, PlatformCallBack cb) {
         b.ShowAd(AdsType::AT_Interstitial, "Interstitial", cb);
       },
       3, 1, 0},
      {[](PlatformComponent& b, PlatformCallBack cb) { b.ShowVideo(cb); }, 4, 1, 1},
  };
  for (const Case& c : cases) {
    replies.clear();
    c.request(bridge, Recorder());
    // No frame is stepped between request and check, so the callback must have run inside the
    // call. The assertion also guards the replies[0] reads below.
    ASSERT_EQ(replies.size(), 1u) << c.type;
    EXPECT_EQ(replies[0].type, c.type);
    EXPECT_EQ(replies[0].status, CallBackStatus::CALL_SUCCESS);
    EXPECT_FALSE(bridge.mIsShowingAd);
    EXPECT_TRUE(bridge.mCallBacks->empty());
    EXPECT_EQ(Store("AD_Insert"), c.insert);
    EXPECT_EQ(Store("AD_Rewarded"), c.rewarded);
  }
}

TEST_F(SimulatedPlatform, EveryOtherServiceAnswersItsNeutralValue) {
  EXPECT_EQ(bridge.GetChannel(), "");
  EXPECT_EQ(bridge.GetDeviceId(), "");
  EXPECT_FALSE(bridge.IsVisitor());
  EXPECT_FALSE(bridge.JoinQQGroup("12345"));
  EXPECT_EQ(bridge.GetVersionCode(), 0);
  EXPECT_EQ(bridge.GetAbTestKeyValue("hint_delay", "7"), "7");
  PlatformInterface& platform = bridge.Platform();
  EXPECT_FALSE(platform.IsIphoneX());
  EXPECT_EQ(platform.GetIDFVAndUA(), "");
  // Nothing is asked of Java, so nothing is remembered as sent either.
  bridge.LogEvent_KTVB("first_win");
  bridge.Login(Recorder());
  bridge.InitSdk(1);
  // A one-shot event is marked in the store under its own name. The mark must stay 0 here, or a
  // later run with Java would take the event as already sent.
  EXPECT_EQ(Store("first_win"), 0);
  EXPECT_TRUE(replies.empty());
  EXPECT_FALSE(Logged(engine::LogLevel::Warning, "Test Login Game"));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(SimulatedPlatform, ClosingABannerIsLoggedAndAnswersNothing) {
  bridge.CloseAd(AdsType::AT_Banner_Bottom);
  EXPECT_TRUE(Logged(engine::LogLevel::Info, "关闭banner"));
  EXPECT_TRUE(bridge.mCallBacks->empty());
}

TEST(EventValues, TheValuesTextJoinsKeysAndValuesWithBars) {
  struct Case {
    EventValues values;
    const char* text;
  };
  // An empty value is written as be_null, but an empty key stays empty, and no pairs at all give
  // empty text.
  const Case cases[] = {
      {{}, ""},
      {{{"level", "3"}, {"mode", ""}}, "level|3|mode|be_null"},
      {{{"b", "2"}, {"a", "1"}}, "b|2|a|1"}, // in the order given, not sorted
      {{{"", ""}}, "|be_null"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(EventValuesText(c.values), c.text);
}

TEST(IsIpad, TheModelNamesAnIpadByItsFirstLetters) {
  struct Case {
    const char* model;
    bool ipad;
  };
  // Leading blanks and letter case are ignored and three letters decide: "ipa" already counts as
  // an iPad, "ip" is too short.
  const Case cases[] = {
      {"iPad8,1", true}, {"  IPAD Pro", true}, {"ipa", true},      {"iPhone12,3", false},
      {"", false},       {"ip", false},        {"Pixel 7", false}, {"\tiPad", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IsIpad(c.model), c.ipad) << '"' << c.model << '"';
}

TEST(PlatformBridge, TheSessionMakesTheBridgeObjectBeforeItsFirstFrameWithoutUsingIt) {
  engine::Runtime rt;
  const engine::LogCapture log(rt.log);
  content::BuildScene(rt.scene, {});
  EXPECT_EQ(rt.scene.Find("Platform"), nullptr);
  rt.Step();
  engine::SceneObject* object = rt.scene.Find("Platform");
  ASSERT_NE(object, nullptr);
  PlatformComponent* bridge = object->GetComponent<PlatformComponent>();
  ASSERT_NE(bridge, nullptr);
  // Instance must find the object the first frame made, not add a second. The null mPlatform and
  // the empty log then show that nothing has used the bridge yet.
  EXPECT_EQ(&PlatformComponent::Instance(rt.scene), bridge);
  EXPECT_EQ(bridge->mPlatform, nullptr);
  EXPECT_TRUE(log.Entries().empty());
}

} // namespace
} // namespace chipfall
