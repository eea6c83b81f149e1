// Where the game asks for advertisements: a banner on the level list, an interstitial on
// the win and lose pages, each in the first frame its page is shown.

#include "content/ui/interface.hpp"
#include "content/ui/level_list.hpp"
#include "engine/scene/scene_object.hpp"
#include "game/platform/ad_banner_script.hpp"
#include "game/platform/ad_interstitial_script.hpp"
#include "game/ui/page_names.hpp"
#include "game/ui/ui_server.hpp"
#include "tests/support/test_scene.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace chipfall {
namespace {

constexpr char kBannerRequest[] = "播放广告，type：AT_Banner_Bottom,placeId:Banner";
constexpr char kInterstitialRequest[] = "播放广告，type：AT_Interstitial,placeId:Interstitial";
constexpr char kBannerClose[] = "关闭banner";

class AdRequests : public ::testing::Test {
protected:
  AdRequests() : scene(5), log(scene.rt.log) {}
  int Count(const std::string& line) const {
    const auto& entries = log.Entries();
    return static_cast<int>(std::count_if(entries.begin(), entries.end(),
                                          [&](const engine::LogEntry& e) { return e.text == line; }));
  }
  testsupport::TestScene scene;
  engine::LogCapture log;
};

TEST_F(AdRequests, TheBannerShowsWithTheLevelListAndTheInterstitialsWithTheEndPages) {
  content::InterfaceOptions options;
  options.levelFolder = content::DefaultLevelFolder();
  content::BuildInterface(scene.rt.scene, options);
  UIServer* server = UIServer::main.Get();
  const auto show = [&](const char* page) {
    server->ShowPage(page);
    scene.Step(90); // long enough for every show and hide clip
  };
  scene.Step(5);
  EXPECT_EQ(Count(kBannerRequest), 1);
  EXPECT_EQ(Count(kInterstitialRequest), 0);
  // Every panel is hidden before the default page opens, the level list too, but no
  // banner was open then.
  EXPECT_EQ(Count(kBannerClose), 0);

  show(pages::kField);
  EXPECT_EQ(Count(kBannerClose), 1);
  EXPECT_EQ(Count(kBannerRequest), 1);

  struct Step {
    const char* page;
    int banners;
    int interstitials;
    int closes;
  };
  const Step steps[] = {
      {pages::kYouWin, 1, 1, 1},    // the first end of a level asks too: the pages start hidden
      {pages::kLevelList, 2, 1, 1}, //
      {pages::kYouLose, 2, 2, 2},   //
      {pages::kYouWin, 2, 3, 2},    //
      {pages::kField, 2, 3, 2},     //
  };
  for (const Step& s : steps) {
    show(s.page);
    EXPECT_EQ(Count(kBannerRequest), s.banners) << s.page;
    EXPECT_EQ(Count(kInterstitialRequest), s.interstitials) << s.page;
    EXPECT_EQ(Count(kBannerClose), s.closes) << s.page;
  }
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(AdRequests, AnInterstitialLeftOpenInTheSceneWaitsForTheNextShowing) {
  engine::SceneObject* leftOpen = scene.rt.scene.CreateObject("LeftOpen");
  leftOpen->AddComponent<AdInterstitialScript>();
  engine::SceneObject* closed = scene.rt.scene.CreateObject("Closed");
  closed->AddComponent<AdInterstitialScript>()->IsOpen = false;
  scene.Step(3);
  EXPECT_EQ(Count(kInterstitialRequest), 1); // only the one set closed

  leftOpen->SetActive(false);
  scene.Step();
  leftOpen->SetActive(true);
  scene.Step(3);
  EXPECT_EQ(Count(kInterstitialRequest), 2);
}

TEST_F(AdRequests, ABannerIsAskedForOncePerShowingAndClosedWhenHidden) {
  engine::SceneObject* holder = scene.rt.scene.CreateObject("Holder");
  auto* banner = holder->AddComponent<AdBannerScript>();
  holder->SetActive(false);
  holder->SetActive(true);
  EXPECT_EQ(Count(kBannerClose), 0); // hidden before it asked for anything
  scene.Step(3);
  EXPECT_TRUE(banner->isOpen);
  EXPECT_EQ(Count(kBannerRequest), 1);

  holder->SetActive(false);
  EXPECT_FALSE(banner->isOpen);
  EXPECT_EQ(Count(kBannerClose), 1);
  holder->SetActive(true);
  scene.Step(3);
  EXPECT_EQ(Count(kBannerRequest), 2);
}

} // namespace
} // namespace chipfall
