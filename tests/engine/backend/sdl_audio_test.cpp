// When the mixer makes its clips: on the worker thread (a desktop), or a few each frame
// and at once when played (a browser, which has no threads). On SDL's dummy driver.
// Needs the SDL backend; a headless-only build leaves it out.
#ifdef CHIPFALL_HAS_SDL

#include "engine/backend/sdl/sdl_audio.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace engine;
using Conversion = SdlAudio::Conversion;

// Deferred one-second clips that note which of them were synthesised, in what order
// and on which thread. `slow` makes each synthesis outlast a frame's share of the work.
class Clips {
public:
  explicit Clips(bool slow = false) : slow_(slow) {}
  ClipPtr Make(const std::string& name) {
    return AudioClip::CreateDeferred(name, 22050, 22050, [this, name] {
      if (slow_)
        std::this_thread::sleep_for(std::chrono::milliseconds(6));
      const std::lock_guard hold(mutex_);
      made_.push_back(name);
      threads_.push_back(std::this_thread::get_id());
      return std::vector<float>(22050, 0.25f);
    });
  }
  std::vector<std::string> Made() {
    const std::lock_guard hold(mutex_);
    return made_;
  }
  std::vector<std::thread::id> Threads() {
    const std::lock_guard hold(mutex_);
    return threads_;
  }

private:
  bool slow_;
  std::mutex mutex_;
  std::vector<std::string> made_;
  std::vector<std::thread::id> threads_;
};

using Names = std::vector<std::string>;

class SdlAudioTest : public ::testing::Test {
protected:
  void SetUp() override { SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy"); }
  void TearDown() override {
    audio.reset();
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  }
  void Open(Conversion conversion) {
    audio = SdlAudio::Open(conversion);
    ASSERT_NE(audio, nullptr) << SDL_GetError();
  }
  std::unique_ptr<SdlAudio> audio;
};

TEST_F(SdlAudioTest, WithoutAWorkerPreparedClipsAreMadeOneFrameAtATimeInTheirOrder) {
  ASSERT_NO_FATAL_FAILURE(Open(Conversion::PerFrame));
  Clips clips(/*slow=*/true);
  const std::vector<ClipPtr> all = {clips.Make("a"), clips.Make("b"), clips.Make("c")};
  for (const ClipPtr& clip : all)
    audio->Prepare(clip);
  EXPECT_EQ(clips.Made(), Names{}) << "Prepare made a clip in the caller's frame";
  // Each clip takes longer than a frame's share, so each frame makes one.
  audio->Pump();
  EXPECT_EQ(clips.Made(), (Names{"a"}));
  audio->Pump();
  EXPECT_EQ(clips.Made(), (Names{"a", "b"}));
  audio->Pump();
  audio->Pump();
  EXPECT_EQ(clips.Made(), (Names{"a", "b", "c"}));
  for (const std::thread::id id : clips.Threads())
    EXPECT_EQ(id, std::this_thread::get_id());
}

TEST_F(SdlAudioTest, WithoutAWorkerAClipPlayedBeforeItsTurnIsMadeAtOnceAndOnce) {
  ASSERT_NO_FATAL_FAILURE(Open(Conversion::PerFrame));
  Clips clips;
  const ClipPtr music = clips.Make("music");
  const ClipPtr blast = clips.Make("blast");
  const ClipPtr unprepared = clips.Make("unprepared");
  audio->Prepare(clips.Make("first"));
  audio->Prepare(music);
  audio->Prepare(blast);
  audio->PlayOneShot(blast, 1.0f);
  audio->Play(HandleId{1, 1}, music, 1.0f, true);
  audio->PlayOneShot(unprepared, 1.0f);
  EXPECT_EQ(clips.Made(), (Names{"blast", "music", "unprepared"}));
  EXPECT_EQ(audio->Playing(), 3) << "a clip made at once waited for a later frame";
  for (int frame = 0; frame < 5; ++frame)
    audio->Pump();
  EXPECT_EQ(clips.Made(), (Names{"blast", "music", "unprepared", "first"}));
}

TEST_F(SdlAudioTest, AWorkerMakesTheClipsOffTheCallersThread) {
  ASSERT_NO_FATAL_FAILURE(Open(Conversion::Worker));
  Clips clips;
  const ClipPtr prepared = clips.Make("prepared");
  const ClipPtr played = clips.Make("played");
  audio->Prepare(prepared);
  audio->Play(HandleId{1, 1}, played, 1.0f, true);
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (clips.Made().size() < 2 && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  EXPECT_EQ(clips.Made(), (Names{"prepared", "played"}));
  for (const std::thread::id id : clips.Threads())
    EXPECT_NE(id, std::this_thread::get_id());
  // The music that waited for its clip starts on the next frame once the clip is ready.
  EXPECT_EQ(audio->Playing(), 0);
  audio->Pump();
  EXPECT_EQ(audio->Playing(), 1);
}

// A streamed clip that notes every stream opened (and on which thread) and how many
// samples its streams gave.
class Streams {
public:
  ClipPtr Make() {
    return AudioClip::CreateStreamed("streamed", 22050, 22050, [this] {
      const std::lock_guard hold(mutex_);
      threads_.push_back(std::this_thread::get_id());
      return std::make_unique<Counted>(read_);
    });
  }
  std::vector<std::thread::id> Threads() {
    const std::lock_guard hold(mutex_);
    return threads_;
  }
  long Read() const { return read_.load(); }

private:
  struct Counted : AudioStream {
    explicit Counted(std::atomic<long>& read) : read(read) {}
    void Read(float* out, size_t count) override {
      std::fill(out, out + count, 0.25f);
      read += static_cast<long>(count);
    }
    std::atomic<long>& read;
  };
  std::mutex mutex_;
  std::vector<std::thread::id> threads_;
  std::atomic<long> read_{0};
};

template <typename Done> bool Within20s(Done done) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!done() && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  return done();
}

TEST_F(SdlAudioTest, AStreamedClipIsWarmedOnTheWorkerAndEachPlayReadsAStreamOfItsOwn) {
  ASSERT_NO_FATAL_FAILURE(Open(Conversion::Worker));
  Streams streams;
  const ClipPtr music = streams.Make();
  audio->Prepare(music);
  ASSERT_TRUE(Within20s([&] { return streams.Threads().size() == 1; }));
  EXPECT_NE(streams.Threads()[0], std::this_thread::get_id()) << "the first stream opens off the frame";
  audio->Pump();
  audio->Play(HandleId{1, 1}, music, 1.0f, true);
  EXPECT_EQ(audio->Playing(), 1) << "a warmed stream plays at once";
  ASSERT_EQ(streams.Threads().size(), 2u);
  EXPECT_TRUE(Within20s([&] { return streams.Read() > 0; })) << "the device never read the stream";
  audio->Play(HandleId{1, 1}, music, 1.0f, true);
  EXPECT_EQ(streams.Threads().size(), 3u) << "a new play starts a new stream from the start";
  EXPECT_EQ(audio->Playing(), 1) << "on the source's own channel";
  audio->Stop(HandleId{1, 1});
  EXPECT_EQ(audio->Playing(), 0);
}

} // namespace

#endif
