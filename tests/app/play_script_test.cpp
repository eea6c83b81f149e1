// The window program's scripted input, end to end: the real program, offscreen. Needs
// the SDL backend; a headless-only build (CHIPFALL_SDL=OFF) leaves it out.
#ifdef CHIPFALL_HAS_SDL

#include "game/input/control_assistant.hpp"
#include "tests/support/run_program.hpp"
#include "tests/support/scenario_run.hpp"

#include "tests/support/temp_path.hpp"
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

namespace chipfall::testing {
namespace {

using json = nlohmann::ordered_json;
using testsupport::RunProgram;

// A 5 x 5 board where moving the top chip of column 2 down completes 1 1 1 in the top
// row (see scripted_run_test.cpp).
const std::string& kLevel = testsupport::kOneSwapLevel;

// A quarter of the default window: the same path, a quarter of the pixels to paint.
constexpr int kWidth = 270;
constexpr int kHeight = 480;
// The chips have landed by then; the line's refills have settled 120 frames later.
constexpr int kDragFrame = 120;
constexpr int kSettledFrames = 240;

std::filesystem::path Picture(const std::string& name) {
  return testsupport::TempPath("play_script_" + name + ".png");
}

struct Played {
  json state;
  int exitCode = -1;
  std::string err;
};

Played Play(const std::string& flags, const std::filesystem::path& picture) {
  std::filesystem::remove(picture);
  const testsupport::ProgramRun run =
      RunProgram("play \"" + kLevel + "\" --seed 1 --size " + std::to_string(kWidth) + "x" +
                 std::to_string(kHeight) + " --screenshot \"" + picture.string() + "\" --dump - " + flags);
  Played p;
  p.exitCode = run.exitCode;
  p.err = run.err;
  p.state = json::parse(run.out, nullptr, false);
  return p;
}

int Sounds(const json& state, const std::string& name) {
  int n = 0;
  for (const auto& s : state["sounds"])
    n += s["name"] == name ? 1 : 0;
  return n;
}

const json& Cell(const json& state, int x, int y) {
  for (const auto& cell : state["cells"])
    if (cell["x"] == x && cell["y"] == y)
      return cell;
  static const json none;
  return none;
}

// Width and height from a PNG file's header; zeros when it is not a PNG.
std::array<int, 2> PngSize(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::array<unsigned char, 24> head{};
  in.read(reinterpret_cast<char*>(head.data()), head.size());
  static constexpr std::array<unsigned char, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (!in || !std::equal(kSignature.begin(), kSignature.end(), head.begin()))
    return {0, 0};
  auto be32 = [&](int at) { return head[at] << 24 | head[at + 1] << 16 | head[at + 2] << 8 | head[at + 3]; };
  return {be32(16), be32(20)};
}

// Where the window's pointer camera shows a world point: screen pixels, origin
// bottom-left, the screen's height covering twice the camera's orthographic size.
std::array<long, 2> ScreenPoint(const json& camera, const json& world) {
  const double w = camera["screen"][0].get<double>();
  const double h = camera["screen"][1].get<double>();
  const double ppu = h / (2.0 * camera["orthographicSize"].get<double>());
  const double x = w / 2.0 + (world[0].get<double>() - camera["position"][0].get<double>()) * ppu;
  const double y = h / 2.0 + (world[1].get<double>() - camera["position"][1].get<double>()) * ppu;
  return {std::lround(x), std::lround(y)};
}

std::string Drag(std::array<long, 2> from, long down, const char* flag = "--drag") {
  const std::string x = std::to_string(from[0]);
  return std::string(flag) + " " + x + "," + std::to_string(from[1]) + "," + x + "," +
         std::to_string(from[1] - down) + "@" + std::to_string(kDragFrame) + "+4";
}

class PlayScript : public ::testing::Test {
protected:
  // The window frames the board its own way; where cell (2, 4) stands on screen is read
  // once from the program's dump at the frame the drags start.
  // Run from the first test's SetUp, not SetUpTestSuite: a failed probe is then that
  // test's failure, where a fatal failure in SetUpTestSuite reads as skipped tests.
  static void Probe() {
    const std::filesystem::path picture = Picture("probe");
    const Played probe = Play("--frames " + std::to_string(kDragFrame), picture);
    ASSERT_EQ(probe.exitCode, 0) << probe.err;
    ASSERT_FALSE(probe.state.is_discarded()) << "the dump is not JSON";
    EXPECT_EQ(PngSize(picture), (std::array<int, 2>{kWidth, kHeight}));
    std::filesystem::remove(picture);
    camera_ = probe.state["camera"];
    ASSERT_TRUE(camera_.is_object()) << probe.state.dump();
    EXPECT_EQ(camera_["screen"], json::array({kWidth, kHeight}));
    const json& cell = Cell(probe.state, 2, 4);
    ASSERT_FALSE(cell.is_null());
    ASSERT_FALSE(cell["chip"].is_null());
    EXPECT_EQ(cell["chip"]["move"], false); // landed before the drag
    chip_ = ScreenPoint(camera_, cell["position"]);
    probed_ = true;
  }

  void SetUp() override {
    if (!probed_)
      Probe();
    ASSERT_TRUE(probed_) << "the probe run failed";
  }

  // The pointer's drag threshold in this window's pixels.
  static double Threshold() { return ControlAssistant::dragThreshold * kHeight; }

  static inline json camera_;
  static inline std::array<long, 2> chip_{};
  static inline bool probed_ = false;
};

TEST_F(PlayScript, DragThroughSdlEventsMakesTheLine) {
  const std::filesystem::path picture = Picture("drag");
  const long down = std::lround(Threshold() * 2.0);
  const Played p = Play(Drag(chip_, down) + " --frames " + std::to_string(kSettledFrames), picture);
  ASSERT_EQ(p.exitCode, 0) << p.err;
  ASSERT_FALSE(p.state.is_discarded());
  EXPECT_EQ(PngSize(picture), (std::array<int, 2>{kWidth, kHeight}));
  std::filesystem::remove(picture);

  EXPECT_EQ(p.state["frame"], kSettledFrames);
  EXPECT_EQ(p.state["camera"], camera_) << "the camera moved after the probe's frame";
  EXPECT_EQ(p.state["session"]["score"], 9);
  EXPECT_EQ(p.state["session"]["movesCount"], 9);
  EXPECT_EQ(Sounds(p.state, "SwapSuccess"), 1);
  EXPECT_EQ(Sounds(p.state, "SwapFailed"), 0);
  // The swap came from the drag, after its press.
  for (const auto& s : p.state["sounds"])
    if (s["name"] == "SwapSuccess") {
      EXPECT_GT(s["frame"].get<int>(), kDragFrame);
    }
  // The three cleared cells were refilled and everything rests.
  EXPECT_EQ(p.state["created"]["total"], 3);
  EXPECT_EQ(p.state["session"]["gravity"], 0);
  EXPECT_EQ(p.state["session"]["matching"], 0);
  for (const auto& cell : p.state["cells"])
    EXPECT_FALSE(cell["chip"].is_null()) << cell["name"];
}

// SDL finger events, queued as a touch screen sends them, make the same swap.
TEST_F(PlayScript, TouchThroughSdlFingerEventsMakesTheLine) {
  const std::filesystem::path picture = Picture("touch");
  const long down = std::lround(Threshold() * 2.0);
  const Played p =
      Play(Drag(chip_, down, "--touch") + " --frames " + std::to_string(kSettledFrames), picture);
  ASSERT_EQ(p.exitCode, 0) << p.err;
  ASSERT_FALSE(p.state.is_discarded());
  std::filesystem::remove(picture);
  EXPECT_EQ(p.state["session"]["score"], 9);
  EXPECT_EQ(p.state["session"]["movesCount"], 9);
  EXPECT_EQ(Sounds(p.state, "SwapSuccess"), 1);
  EXPECT_EQ(Sounds(p.state, "SwapFailed"), 0);
  EXPECT_TRUE(p.state["log"].empty()) << p.state["log"].dump();
}

TEST_F(PlayScript, DragUnderTheThresholdDoesNothing) {
  const std::filesystem::path picture = Picture("short");
  const long down = std::lround(Threshold() * 0.8);
  const Played p = Play(Drag(chip_, down) + " --frames 200", picture);
  ASSERT_EQ(p.exitCode, 0) << p.err;
  ASSERT_FALSE(p.state.is_discarded());
  std::filesystem::remove(picture);
  EXPECT_EQ(p.state["session"]["score"], 0);
  EXPECT_EQ(p.state["session"]["movesCount"], 10);
  EXPECT_EQ(p.state["session"]["eventCount"], 1); // the build only
  EXPECT_EQ(Sounds(p.state, "SwapSuccess") + Sounds(p.state, "SwapFailed"), 0);
  EXPECT_EQ(p.state["created"]["total"], 0);
}

TEST(PlayScriptSwap, SwapFlagAsksTheChipAsTheRunnerDoes) {
  const std::filesystem::path picture = Picture("swap");
  const Played p = Play("--swap 2,4,Bottom@" + std::to_string(kDragFrame) + " --frames 240", picture);
  ASSERT_EQ(p.exitCode, 0) << p.err;
  ASSERT_FALSE(p.state.is_discarded());
  std::filesystem::remove(picture);
  EXPECT_EQ(p.state["session"]["score"], 9);
  EXPECT_EQ(p.state["session"]["movesCount"], 9);
  EXPECT_EQ(Sounds(p.state, "SwapSuccess"), 1);
  EXPECT_TRUE(p.state["log"].empty()) << p.state["log"].dump();
}

TEST(PlayScriptSwap, BadScriptFlagsAreUsageFaultsBeforeAnyWindow) {
  const char* bad[] = {"--swap 2,4,Up@1", "--drag 1,2,3@4", "--swap", "--dump="};
  for (const char* flags : bad) {
    SCOPED_TRACE(flags);
    const testsupport::ProgramRun run = RunProgram("play \"" + kLevel + "\" " + flags);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("usage: chipfall play"), std::string::npos) << run.err;
  }
}

TEST(PlayScriptSwap, DumpToAFileThatCannotBeWrittenFails) {
  const std::filesystem::path picture = Picture("nodump");
  const testsupport::ProgramRun run = RunProgram("play \"" + kLevel + "\" --frames 2 --screenshot \"" +
                                                 picture.string() + "\" --dump /nonexistent-dir/state.json");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("cannot write"), std::string::npos) << run.err;
  std::filesystem::remove(picture);
}

} // namespace
} // namespace chipfall::testing

#endif // CHIPFALL_HAS_SDL
