#include "app/frame_loop.hpp"
#include "tests/support/test_scene.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace chipfall::testing {
namespace {

using app::FrameHost;
using app::ScriptedDrag;
using app::ScriptedInput;
using app::ScriptedSwap;

// A host that writes down, in one list, each call the loop makes and each pointer event
// and log line it causes, with the engine's frame count where it tells.
class RecordingHost final : public FrameHost, public app::PointerSink {
public:
  explicit RecordingHost(engine::Runtime& runtime) : runtime_(runtime) {
    token_ = runtime.log.Subscribe(
        [this](const engine::LogEntry& entry) { calls.push_back("log " + entry.text); });
  }
  ~RecordingHost() override { runtime_.log.Unsubscribe(token_); }

  PointerSink& Pointer() override { return *this; }
  void Press(app::PointerKind kind, engine::Vec2 at) override { calls.push_back("press " + Point(kind, at)); }
  void Move(app::PointerKind kind, engine::Vec2 to) override { calls.push_back("move " + Point(kind, to)); }
  void Release(app::PointerKind kind, engine::Vec2 at) override {
    calls.push_back("release " + Point(kind, at));
  }

  bool FeedInput(long frame) override {
    calls.push_back("input " + std::to_string(frame));
    return frame != closeAt;
  }
  float FrameTime() override { return frameTime; }
  void Present() override {
    calls.push_back("present after step " + std::to_string(runtime_.time.frameCount));
  }
  bool Finished(long frame) override { return frame == finishAt; }

  std::vector<std::string> calls;
  long closeAt = -1;
  long finishAt = -1;
  float frameTime = 0.05f;

private:
  static std::string Point(app::PointerKind kind, engine::Vec2 p) {
    return std::string(kind == app::PointerKind::Touch ? "finger " : "") +
           std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y));
  }
  engine::Runtime& runtime_;
  engine::Log::Token token_ = 0;
};

// Each frame: the drags' pointer events, the host's own input, the swaps, the step with
// the host's frame time, then the picture.
TEST(FrameLoop, FeedsInputThenStepsThenPresentsInThatOrder) {
  engine::Runtime runtime;
  runtime.log.SetEcho(false);
  RecordingHost host(runtime);
  // No board: the swap is only a warning in the log, at its frame.
  ScriptedInput script({ScriptedSwap{1, 1, Side::Top, 2}}, {ScriptedDrag{10, 20, 30, 40, 0, 2}});
  app::RunFrames(runtime, script, host, 4);
  const std::vector<std::string> expected = {
      "press 10,20",          "input 0",       "present after step 1",
      "move 20,30",           "input 1",       "present after step 2",
      "move 30,40",           "input 2",       "log --swap at frame 2: cell (1, 1) has no chip",
      "present after step 3", "release 30,40", "input 3",
      "present after step 4",
  };
  EXPECT_EQ(host.calls, expected);
  EXPECT_EQ(runtime.time.frameCount, 4);
  EXPECT_NEAR(runtime.time.time, 4 * 0.05, 1e-6); // the host's frame time was stepped
}

TEST(FrameLoop, StopsWhereTheHostOrTheFrameCountSays) {
  struct Case {
    const char* what;
    std::optional<long> frames;
    long closeAt;
    long finishAt;
    long stepped;
  };
  const Case cases[] = {
      {"the frame count", 3, -1, -1, 3},
      {"no frame at all", 0, -1, 0, 0},
      {"finished after its frame, without a frame count", std::nullopt, -1, 4, 5},
      {"finished before the frame count", 10, -1, 1, 2},
      {"input closed: that frame is not stepped", std::nullopt, 2, -1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Runtime runtime;
    RecordingHost host(runtime);
    host.closeAt = c.closeAt;
    host.finishAt = c.finishAt;
    ScriptedInput script({}, {});
    app::RunFrames(runtime, script, host, c.frames);
    EXPECT_EQ(runtime.time.frameCount, c.stepped);
  }
}

// The window's board is built by its level button within a frame: the tally counts only
// the chips that come after the first board stands.
TEST(FrameLoop, TallyStartsOnceTheBoardStands) {
  testsupport::TestScene t(1);
  t.profile->width = 3;
  t.profile->height = 3;
  ScriptedInput script({}, {});
  script.MarkBuiltOnceTheBoardStands(); // no board yet: nothing to mark
  t.Step();
  script.AfterStep();
  t.BuildField();
  t.Step();
  script.AfterStep(); // the board stands now: its chips are the build's
  EXPECT_EQ(script.Created()["total"], 0);
  // A chip of the top row goes; its generator makes a new one.
  t.rt.scene.Destroy(t.ChipAt(1, 2));
  t.Step();
  ASSERT_GT(t.Settle(), 0);
  script.AfterStep();
  EXPECT_EQ(script.Created()["total"], 1);
  EXPECT_EQ(script.Created()["byKind"]["SimpleChip"], 1);
}

} // namespace
} // namespace chipfall::testing
