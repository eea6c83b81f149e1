// The game's platform bridge against the Java service on a real VM.

#include "engine/core/key_value_store.hpp"
#include "tests/platform_jvm/jvm_fixture.hpp"
#include "tests/support/temp_path.hpp"

#include <gtest/gtest.h>

namespace chipfall {
namespace {

using testsupport::JvmBridgeTest;
using Calls = std::vector<std::string>;

class PlatformService : public JvmBridgeTest {};

TEST_F(PlatformService, EachBridgeOperationCallsItsJavaMethodWithItsArguments) {
  struct Row {
    const char* operation;
    std::function<std::string(PlatformComponent&)> run; // the result as text, "" for none
    Calls calls;
    std::string result;
  };
  // Wraps an operation without a result so that it fits run: it acts, then answers "" to match the
  // row.
  const auto none = [](auto act) {
    return [act](PlatformComponent& b) {
      act(b);
      return std::string();
    };
  };
  // The rows run in order on one bridge, and some depend on it: the channel is asked of Java once
  // and remembered, so the second GetChannel expects no call. For hint_delay the service's 5 wins
  // over the default 9; for an unknown key the default comes back.
  const Row rows[] = {
      {"InitSdk", none([](auto& b) { b.InitSdk(2); }), {"initSdk(2)"}, ""},
      {"HideLogo", none([](auto& b) { b.HideLogo(); }), {"hideLogo()"}, ""},
      {"Vibrate", none([](auto& b) { b.Vibrate(40, true); }), {"vibrate(40)"}, ""},
      {"GetChannel", [](auto& b) { return b.GetChannel(); }, {"getChannel()"}, "desktop-jvm"},
      {"GetChannel again", [](auto& b) { return b.GetChannel(); }, {}, "desktop-jvm"},
      {"Login", none([](auto& b) { b.Login({}); }), {"onLogin(1)"}, ""},
      {"IsVisitor",
       [](auto& b) { return std::string(b.IsVisitor() ? "true" : "false"); },
       {"isVisitor()"},
       "true"},
      {"ShowAd", none([](auto& b) { b.ShowAd(AdsType::AT_Banner_Top, "Top", {}); }), {"showAd(1,Top)"}, ""},
      {"CloseAd", none([](auto& b) { b.CloseAd(AdsType::AT_Banner_Top); }), {"closeAd(1)"}, ""},
      {"ToShare", none([](auto& b) { b.ToShare("t", "c", "u"); }), {"toShare(t,c,u)"}, ""},
      {"GetAbTestKeyValue",
       [](auto& b) { return b.GetAbTestKeyValue("hint_delay", "9"); },
       {"getAbTestKeyValue(hint_delay,9)"},
       "5"},
      {"GetAbTestKeyValue unknown",
       [](auto& b) { return b.GetAbTestKeyValue("nothing", "9"); },
       {"getAbTestKeyValue(nothing,9)"},
       "9"},
      {"SentTeaEvent",
       none([](auto& b) {
         b.SentTeaEvent("level_end", {{"level", "3"}, {"mode", ""}});
       }),
       {"sentTeaEvent(level_end,level|3|mode|be_null)"},
       ""},
      {"SentTeaEvent empty",
       none([](auto& b) { b.SentTeaEvent("start", {}); }),
       {"sentTeaEvent(start,)"},
       ""},
      {"SentVorplexEvent",
       none([](auto& b) { b.SentVorplexEvent("win", "a|b"); }),
       {"sentVorplexEvent(win,a|b)"},
       ""},
      {"JoinQQGroup",
       [](auto& b) { return std::string(b.JoinQQGroup("g7") ? "true" : "false"); },
       {"joinQQGroup(g7)"},
       "true"},
      {"CopyToClipboard", none([](auto& b) { b.CopyToClipboard("x"); }), {"copyTextToClipboard(x)"}, ""},
      {"DownloadApp",
       none([](auto& b) { b.DownloadApp("https://example.org/app"); }),
       {"OnDownloadApp()"},
       ""},
      {"GetVersionCode",
       [](auto& b) { return std::to_string(b.GetVersionCode()); },
       {"getVersionCode()"},
       "1"},
      {"exitGame", none([](auto& b) { b.exitGame(); }), {"exitGame(0)"}, ""},
      {"OnLoginOut", none([](auto& b) { b.OnLoginOut(); }), {"OnLoginOut()"}, ""},
      {"LogEvent_KTVB", none([](auto& b) { b.LogEvent_KTVB("first_win"); }), {"onEvent(first_win,)"}, ""},
      // What this platform answers without Java.
      {"GetDeviceId", [](auto& b) { return b.GetDeviceId(); }, {}, ""},
      {"LogEvent", none([](auto& b) { b.LogEvent("opened"); }), {}, ""},
      {"EnterForeground", none([](auto& b) { b.EnterForeground(); }), {}, ""},
      {"CheckVersion, Rate, IsIphoneX, GetIDFVAndUA",
       [](auto& b) {
         b.Platform().CheckVersion();
         b.Platform().Rate(5);
         return std::string(b.Platform().IsIphoneX() ? "true" : "") + b.Platform().GetIDFVAndUA();
       },
       {},
       ""},
  };
  // Without this the rows could run against the simulated platform and fail one by one.
  ASSERT_TRUE(OnJava());
  for (const Row& row : rows) {
    // The operation runs first and the record is taken after it, which empties it, so a row sees
    // its own calls only.
    EXPECT_EQ(row.run(bridge), row.result) << row.operation;
    EXPECT_EQ(probe.Calls(), row.calls) << row.operation;
  }
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, "Test InitSdk Game"));
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, "Test Login Game"));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
  EXPECT_FALSE(Logged(engine::LogLevel::Info, "No Java service"));
}

TEST_F(PlatformService, AnInterstitialsRepliesComeFromAJavaThreadAndArriveOnTheMainThread) {
  bridge.ShowAd(AdsType::AT_Interstitial, "Interstitial", Recorder());
  EXPECT_EQ(probe.Calls(), Calls{"showAd(3,Interstitial)"});
  // Nothing is delivered inside the call: replies wait for a frame.
  EXPECT_TRUE(recorder->seen.empty());
  // A frame may carry only some of the replies, so the wait is for both. The status message must
  // have arrived by then too, as it is counted without further waiting.
  ASSERT_TRUE(StepUntil([&] { return recorder->Count(messages::kOnVideoAdReward) == 2; }));

  std::vector<std::string> results;
  for (const auto& seen : recorder->seen) {
    // The recorder noted the thread its handler ran on, which must be the one that steps the
    // frames.
    EXPECT_EQ(seen.thread, std::this_thread::get_id()) << seen.operation;
    if (seen.operation == messages::kOnVideoAdReward)
      results.push_back(seen.data);
  }
  EXPECT_EQ(results, (std::vector<std::string>{"3#8#Interstitial###", "3#15#Interstitial###"}));
  EXPECT_EQ(recorder->Count(messages::kAdStatusListen), 1);
  // Two replies came, but the callback runs once and is then gone. The counter does not follow the
  // callback: AD_Insert ends at 2 for this one interstitial.
  ASSERT_EQ(replies.size(), 1u);
  EXPECT_EQ(replies[0].status, CallBackStatus::CALL_CLOSE);
  EXPECT_FALSE(bridge.mIsShowingAd);
  EXPECT_TRUE(bridge.mCallBacks->empty());
  EXPECT_EQ(Store("AD_Insert"), 2);
}

TEST_F(PlatformService, ASlowServiceHoldsNothingUpAndTwoBannersKeepOneCallback) {
  probe.HoldReplies(true);
  bridge.ShowBanner();
  bridge.ShowBanner();
  for (int i = 0; i < 3; ++i)
    rt.Step();
  EXPECT_TRUE(bridge.mIsShowingAd);
  // Both requests file their callback under the same key, AD_Banner, so the map holds one entry
  // for two banners.
  EXPECT_EQ(bridge.mCallBacks->size(), 1u);
  EXPECT_EQ(bridge.mCallBacks->count("AD_Banner"), 1u);
  EXPECT_TRUE(recorder->seen.empty());

  probe.HoldReplies(false);
  // Two replies now meet a single stored callback; afterwards the bridge must look as it does
  // after one banner, and banners raise neither counter.
  ASSERT_TRUE(StepUntil([&] { return recorder->Count(messages::kOnVideoAdReward) == 2; }));
  EXPECT_FALSE(bridge.mIsShowingAd);
  EXPECT_TRUE(bridge.mCallBacks->empty());
  EXPECT_EQ(Store("AD_Insert"), 0);
  EXPECT_EQ(Store("AD_Rewarded"), 0);
}

TEST_F(PlatformService, TheLoginResultArrivesAndLeavesTheLoginCallbackStored) {
  bridge.Login(Recorder());
  ASSERT_TRUE(StepUntil([&] { return recorder->Count(messages::kLoginData) == 1; }));
  // The login result travels as a message of its own, which does not run the stored callback, so
  // that stays under "Login". Reading back() is possible because the wait saw a message.
  EXPECT_EQ(recorder->seen.back().data, "visitor#1");
  EXPECT_TRUE(replies.empty());
  EXPECT_EQ(bridge.mCallBacks->count("Login"), 1u);
}

TEST_F(PlatformService, AOneShotEventIsSentOnceEvenAcrossRestartsOfTheGame) {
  const std::filesystem::path file = testsupport::TempPath("one-shot-events.json");
  // Each play is one start of the game: a fresh Runtime that opens the same file and is destroyed
  // on return. What one play marked as sent must therefore have reached the file before the next
  // opens it.
  const auto play = [&](std::vector<std::string> events) {
    engine::Runtime game;
    game.log.SetEcho(false);
    game.store.Open(file, &game.log);
    PlatformComponent& b = PlatformComponent::Instance(game.scene);
    for (const std::string& event : events)
      b.LogEvent_KTVB(event);
    return probe.Calls();
  };
  // first_win is sent once though logged twice; the second start then sends only tenth_win, and
  // the third sends nothing.
  EXPECT_EQ(play({"first_win", "first_win"}), Calls{"onEvent(first_win,)"});
  EXPECT_EQ(play({"first_win", "tenth_win"}), Calls{"onEvent(tenth_win,)"});
  EXPECT_EQ(play({"first_win", "tenth_win"}), Calls{});
}

TEST_F(PlatformService, AThrowingJavaMethodIsLoggedAndTheBridgeGoesOn) {
  // The failure lasts for one call: the bridge answers the caller's default 7, and the same
  // question next gets the service's 5.
  probe.FailNextCall("getAbTestKeyValue");
  EXPECT_EQ(bridge.GetAbTestKeyValue("hint_delay", "7"), "7");
  EXPECT_TRUE(Logged(engine::LogLevel::Error,
                     "JniService.getAbTestKeyValue: java.lang.IllegalStateException: "
                     "getAbTestKeyValue failed on request"));
  EXPECT_EQ(bridge.GetAbTestKeyValue("hint_delay", "7"), "5");

  probe.FailNextCall("isVisitor");
  EXPECT_FALSE(bridge.IsVisitor());
  probe.FailNextCall("getVersionCode");
  EXPECT_EQ(bridge.GetVersionCode(), 0);
  probe.FailNextCall("showAd");
  bridge.ShowInterstitial();
  // One error for each of the four failed calls. The service records a call even when it throws,
  // so the failed ones are in the list as well.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 4);
  EXPECT_EQ(probe.Calls(), (Calls{"getAbTestKeyValue(hint_delay,7)", "getAbTestKeyValue(hint_delay,7)",
                                  "isVisitor()", "getVersionCode()", "showAd(3,Interstitial)"}));
  EXPECT_EQ(bridge.GetVersionCode(), 1);
}

TEST_F(PlatformService, TextBeyondAsciiCrossesBothWaysUnchanged) {
  const std::string title = "播放广告";
  // The last character takes four bytes in UTF-8, a form JNI's modified UTF-8 does not have: there
  // it becomes two three-byte surrogates. Passing the bytes to JNI's UTF functions unchanged would
  // therefore spoil it.
  const std::string content = "ü é ß — \xF0\x9F\x98\x80";
  bridge.ToShare(title, content, "https://例子.测试/?q=ü");
  EXPECT_EQ(probe.Calls(), Calls{"toShare(" + title + "," + content + ",https://例子.测试/?q=ü)"});
  bridge.CopyToClipboard(content);
  const engine::JavaResult copied = probe.Call("clipboardText", "()Ljava/lang/String;");
  EXPECT_EQ(std::get<std::string>(copied.value), content);
  // An unknown key returns its default, so this one call takes the text into Java and back.
  EXPECT_EQ(bridge.GetAbTestKeyValue("键", "默认值\xF0\x9F\x98\x80"), "默认值\xF0\x9F\x98\x80");
}

} // namespace
} // namespace chipfall
