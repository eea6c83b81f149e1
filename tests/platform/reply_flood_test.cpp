// A Java service that floods the game with replies: what they change is saved once at
// the end of a frame and then at most once a second while they keep coming; replies the
// bridge dropped are reported, and the service's text reaches the log escaped and cut.

#include "game/level/messages.hpp"
#include "tests/platform/bridge_fixture.hpp"
#include "tests/support/temp_path.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

namespace chipfall {
namespace {

namespace fs = std::filesystem;

// Hands the bridge whatever the test queued for the next frame.
class FloodingPlatform final : public PlatformInterface {
public:
  using PlatformInterface::PlatformInterface;
  std::vector<engine::JavaMessage> TakeReplies() override { return std::exchange(next, {}); }
  std::uint64_t DroppedReplies() const override { return dropped; }

  void Queue(int count, const std::string& data) {
    for (int i = 0; i < count; ++i)
      next.push_back({"Platform", messages::kOnVideoAdReward, data});
  }
  std::vector<engine::JavaMessage> next;
  std::uint64_t dropped = 0;
};

class ReplyFlood : public testsupport::BridgeTest {
protected:
  ReplyFlood() {
    dir = testsupport::TempPath(std::string("reply-flood-") +
                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    rt.store.Open(dir / "progress.json", &rt.log);
    auto platform = std::make_unique<FloodingPlatform>(rt);
    flood = platform.get();
    bridge.mPlatform = std::move(platform);
  }
  ~ReplyFlood() override { fs::remove_all(dir); }

  int OnDisk(const char* key) const {
    std::ifstream in(dir / "progress.json");
    const auto json =
        nlohmann::json::parse(std::string(std::istreambuf_iterator<char>(in), {}), nullptr, false);
    return json.is_object() && json.contains(key) ? json[key].get<int>() : 0;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i)
      rt.Step();
  }

  fs::path dir;
  FloodingPlatform* flood = nullptr;
};

TEST_F(ReplyFlood, AFloodIsSavedOnceAFrameThenOnceASecond) {
  flood->Queue(3000, "3#6#Interstitial###");
  Frames(1);
  EXPECT_EQ(Store("AD_Insert"), 3000);
  EXPECT_EQ(OnDisk("AD_Insert"), 3000) << "the first frame of replies is saved at its end";

  // The flood goes on: a few replies every frame, saved no more than once a second.
  for (int frame = 0; frame < 30; ++frame) {
    flood->Queue(2, "3#6#Interstitial###");
    Frames(1);
  }
  EXPECT_EQ(Store("AD_Insert"), 3060);
  EXPECT_EQ(OnDisk("AD_Insert"), 3000) << "half a second on, the changes still wait";
  for (int frame = 0; frame < 32; ++frame) {
    flood->Queue(1, "4#1#Video###");
    Frames(1);
  }
  EXPECT_EQ(Store("AD_Rewarded"), 32);
  EXPECT_GT(OnDisk("AD_Rewarded"), 0) << "a second on, they are saved";

  // Once it stops, the last changes are saved within the second.
  Frames(61);
  EXPECT_FALSE(rt.store.Pending());
  EXPECT_EQ(OnDisk("AD_Insert"), 3060);
  EXPECT_EQ(OnDisk("AD_Rewarded"), 32);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(ReplyFlood, DroppedRepliesAreReportedAtMostOnceASecond) {
  flood->dropped = 5;
  Frames(1);
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, "5 were dropped (5 in all)"));
  log.Clear();
  flood->dropped = 7;
  Frames(30);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
  Frames(31);
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, "2 were dropped (7 in all)"));
  log.Clear();
  Frames(120);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0) << "nothing new, nothing said";
}

TEST_F(ReplyFlood, TheServicesTextIsEscapedAndCutInTheLog) {
  struct Case {
    std::string object;
    std::string data;
    const char* logged;
  };
  const Case cases[] = {
      {"Platform", "\x1B[31mRED\nline two", "\"\\x1B[31mRED\\x0Aline two\""},
      {"Platform",
       "\x9B"
       "2J",
       "\"\\x9B2J\""},
      {"Platform", std::string(1 << 20, '7'), "\"7777777777"},
      {"No\x1B]0;title\x07where", "3#6#Interstitial###",
       "\"No\\x1B]0;title\\x07where\", which is not in the scene"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.logged);
    flood->next.push_back({c.object, messages::kOnVideoAdReward, c.data});
    Frames(1);
    ASSERT_EQ(log.Entries().size(), 1u);
    const std::string& line = log.Entries()[0].text;
    EXPECT_NE(line.find(c.logged), std::string::npos) << line;
    EXPECT_EQ(line.find_first_of("\x1B\n\x07"), std::string::npos) << "no control character is written raw";
    EXPECT_LT(line.size(), 200u) << "a readable line";
    log.Clear();
  }
}

} // namespace
} // namespace chipfall
