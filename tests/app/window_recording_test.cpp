#include "app/recording/recording.hpp"
#include "app/recording/replay.hpp"
#include "tests/support/level_files.hpp"
#include "tests/support/run_program.hpp"
#include "tests/support/scoped_env.hpp"
#include "tests/support/temp_path.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace chipfall::app {
namespace {

namespace fs = std::filesystem;
using Kind = engine::InputEvent::Kind;

#ifdef CHIPFALL_HAS_SDL
std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A window on SDL's dummy video driver: it needs no display, and its frames still run
// on real time through the window's own input path.
struct DummyWindow {
  explicit DummyWindow(const fs::path& data) : progress("CHIPFALL_DATA_DIR", data.string()) {}
  testsupport::ScopedEnv display{"DISPLAY", ":dummy"};
  testsupport::ScopedEnv video{"SDL_VIDEODRIVER", "dummy"};
  testsupport::ScopedEnv audio{"SDL_AUDIODRIVER", "dummy"};
  testsupport::ScopedEnv progress;
};

// A scripted window play: a drag that swaps, a tap on a cell, the free-bombs booster, a
// click on the pause button and one on the pause page's "continue" a while later.
TEST(WindowRecording, AScriptedWindowPlayReplaysHeadlessToTheSameDump) {
  const fs::path dir = testsupport::TempPath("recording_scripted");
  fs::create_directories(dir);
  const fs::path recording = dir / "play.json";
  const std::string level = (testsupport::SourceLevels() / "01-first-steps.json").string();
  const DummyWindow dummy(dir / "data");
  const testsupport::ProgramRun window =
      testsupport::RunProgram("play \"" + level +
                              "\" --frames 240 --drag 270,480,345,480@40 --tap 2,2@70 --booster FreeBombs@90 "
                              "--drag 62,65,62,65@130+1 --drag 270,558,270,558@170+1 --record \"" +
                              recording.string() + "\" --dump \"" + (dir / "window.json").string() + "\"");
  ASSERT_EQ(window.exitCode, 0) << window.err;

  const testsupport::ProgramRun replay = testsupport::RunProgram(
      "run --replay \"" + recording.string() + "\" --dump \"" + (dir / "replay.json").string() + "\"");
  ASSERT_EQ(replay.exitCode, 0) << replay.err;
  // And in a window again, on the recorded frame times, not its own.
  const testsupport::ProgramRun again = testsupport::RunProgram(
      "play --replay \"" + recording.string() + "\" --dump \"" + (dir / "again.json").string() + "\"");
  ASSERT_EQ(again.exitCode, 0) << again.err;
  const std::string played = ReadText(dir / "window.json");
  EXPECT_EQ(ReadText(dir / "replay.json"), played);
  EXPECT_EQ(ReadText(dir / "again.json"), played);
  // The play did what it was told: the booster's bombs came.
  EXPECT_NE(played.find("\"CreateBomb\""), std::string::npos);

  std::string error;
  const std::optional<Recording> read = ReadRecording(recording, error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(read->frames.size(), 240u);
  bool pressed = false;
  for (const RecordedFrame& frame : read->frames)
    for (const engine::InputEvent& e : frame.events)
      pressed = pressed || (e.kind == Kind::MouseButton && e.down);
  EXPECT_TRUE(pressed) << "the drags and clicks went through the window's events";
  fs::remove_all(dir);
}
#endif // CHIPFALL_HAS_SDL

// Window plays recorded before the mend, replayed. gift-then-shake: Gift and then Shake
// tapped while the new board was still falling in; both waited for it to rest and started
// in the same frame, the shuffle turned play off and the Gift run took that for the
// level's end, after one bomb. gift-shake: Gift tapped, and again while its bombs were
// coming; Shake tapped, again during its shuffle, and Gift then. The second taps did
// nothing, with no sign; now they say that they cannot act.
TEST(WindowRecording, GiftAndShakeTapsAllAnswer) {
  struct Case {
    const char* file;
    std::vector<long> refused; // frames of the refusal sound
    int bombRuns;              // free-bombs runs that placed all six
  };
  const std::vector<Case> cases = {
      {"gift-then-shake.json", {}, 1},
      {"gift-shake.json", {156, 247}, 2},
  };
  for (const Case& c : cases) {
    CommandOptions options;
    options.replay = fs::path(CHIPFALL_TESTS_ROOT) / "tests/app/recordings" / c.file;
    const ScenarioResult result = ReplayRecording(options);
    ASSERT_EQ(result.exitCode, 0) << c.file << ": " << result.error;
    std::vector<long> refused;
    std::map<std::string, int> made;
    for (const auto& sound : result.state["sounds"]) {
      const std::string name = sound["name"];
      if (name == "SwapFailed")
        refused.push_back(sound["frame"].get<long>());
      ++made[name];
    }
    EXPECT_EQ(refused, c.refused) << c.file;
    // A run places three bombs, two line bombs and a colour bomb.
    EXPECT_EQ(made["CreateBomb"], 3 * c.bombRuns) << c.file;
    EXPECT_EQ(made["CreateCrossBomb"], 2 * c.bombRuns) << c.file;
    EXPECT_EQ(made["CreateColorBomb"], c.bombRuns) << c.file;
  }
}

TEST(WindowRecording, EveryKindOfEventSurvivesTheFile) {
  Recording r;
  r.seed = 18446744073709551615ull;
  r.debug = true;
  r.language = Language::English;
  r.store = {{"Complete_1", 1}, {"Language", 1}};
  r.levelName = "tiny.json";
  r.levelText = "{}";
  r.listNumber = 3;
  r.playSeeds = {7, 18446744073709551615ull};
  r.width = 412;
  r.height = 915;
  r.safeArea = {24.0f, 0.0f, 48.5f, 0.0f};
  r.pixelsPerDp = 2.625f;
  r.swaps = {{1, 2, Side::Left, 30}};
  r.boosters = {{"Shake", 0}};
  r.frames = {{0.016666668f,
               {{Kind::MouseMove, 0, false, {12.25f, 900.5f}, {}},
                {Kind::MouseButton, 0, true, {}, {}},
                {Kind::MouseButton, 2, false, {}, {}},
                {Kind::TouchDown, 7, true, {1.0f, 2.0f}, {}},
                {Kind::TouchMove, 7, true, {3.5f, 4.5f}, {}},
                {Kind::TouchUp, 7, false, {5.0f, 6.0f}, {}}}},
              {0.1234567f,
               {{Kind::Key, static_cast<int>(engine::GameKey::Pause), true, {}, {}},
                {Kind::Background, 0, true, {}, {}},
                {Kind::ScreenSize, 0, false, {412.0f, 915.0f}, {}},
                {Kind::SafeArea, 0, false, {}, {24.0f, 1.0f, 48.5f, 2.0f}},
                {Kind::PixelsPerDp, 0, false, {2.625f, 0.0f}, {}}}},
              {0.0f, {}}};
  const fs::path path = testsupport::TempPath("recording_kinds.json");
  std::string error;
  ASSERT_TRUE(WriteRecording(r, path.string(), error)) << error;
  const std::optional<Recording> back = ReadRecording(path, error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(RecordingToJson(*back), RecordingToJson(r));
  // Float for float, not only as printed.
  EXPECT_EQ(back->frames[1].dt, 0.1234567f);
  EXPECT_EQ(back->frames[0].events[0].at.x, 12.25f);
  fs::remove(path);
}

TEST(WindowRecording, AFileThatIsNoRecordingIsRefusedWithTheReason) {
  struct Case {
    const char* name;
    const char* text;
    const char* says;
  };
  // Everything but the scripted input and the frames, which the cases below add.
  const std::string start = R"({"chipfall-recording": 1, "seed": 1, "debug": false, "language": "zh",
      "store": {}, "levelName": "", "level": "", "listNumber": 0, "playSeeds": [], "screen": [540, 960])";
  const std::string noScript = R"(, "swaps": [], "boosters": [])";
  const std::vector<Case> cases = {
      {"not JSON", "{", "is not JSON"},
      {"another JSON file", R"({"width": 7})", "not a recording of this version"},
      {"a later version", R"({"chipfall-recording": 2})", "not a recording of this version"},
      {"a missing key", R"({"chipfall-recording": 1, "seed": 1})", "no \"debug\""},
      {"an unknown language", R"({"chipfall-recording": 1, "seed": 1, "debug": false, "language": "fr"})",
       "neither zh nor en"},
  };
  const std::vector<Case> tails = {
      {"no frames", "}", "no \"frames\" list"},
      {"a frame without its time", R"(, "frames": [[]]})", "a frame is not [DT, EVENT...]"},
      {"an unknown event", R"(, "frames": [[0.01, ["wheel", 1]]]})", "unknown kind 'wheel'"},
      {"an event short of a value", R"(, "frames": [[0.01, ["finger-down", 1, 2]]]})", "lacks a number"},
      {"a button beyond any int", R"(, "frames": [[0.01, ["button", 1e300, true]]]})",
       "no small whole number"},
      {"a key of half a number", R"(, "frames": [[0.01, ["key", 0.5]]]})", "no small whole number"},
      {"a negative time step", R"(, "frames": [[-0.01]]})", "time step is not 0 to 60"},
  };
  std::vector<std::pair<std::string, const Case*>> texts;
  for (const Case& c : cases)
    texts.emplace_back(c.text, &c);
  for (const Case& c : tails)
    texts.emplace_back(start + noScript + c.text, &c);
  const Case badSwap{"a bad scripted swap", "", "not a side"};
  texts.emplace_back(start + R"(, "swaps": ["1,2,Up@3"], "boosters": [], "frames": []})", &badSwap);
  const fs::path path = testsupport::TempPath("recording_bad.json");
  for (const auto& [text, c] : texts) {
    std::ofstream(path, std::ios::binary) << text;
    std::string error;
    EXPECT_FALSE(ReadRecording(path, error)) << c->name;
    EXPECT_NE(error.find(c->says), std::string::npos) << c->name << ": " << error;
  }
  // A recording whose level text does not read is no play: the loader says why.
  std::string levelStart = start;
  const std::string noLevel = R"("levelName": "", "level": "")";
  levelStart.replace(levelStart.find(noLevel), noLevel.size(), R"("levelName": "bad.json", "level": "{")");
  std::ofstream(path, std::ios::binary) << levelStart + noScript + R"(, "frames": []})";
  std::string error;
  EXPECT_TRUE(ReadRecording(path, error)) << error;
  EXPECT_FALSE(LoadRecordedPlay(path, error));
  EXPECT_NE(error.find("bad.json"), std::string::npos) << error;
  EXPECT_FALSE(ReadRecording(testsupport::TempPath("recording_missing.json"), error));
  EXPECT_NE(error.find("cannot read the recording"), std::string::npos) << error;
  fs::remove(path);
}

} // namespace
} // namespace chipfall::app
