/*
 * Feeds short, hand-made sample buffers and streams to a ChannelMixer and checks the 16-bit output
 * against sums worked out by hand. Apart from the full-scale test, which builds its own mixer and
 * calls Mix directly, the tests take a mixer with unit headroom from Plain, start channels on it
 * and pull output through Mixed. A channel's place in its samples carries over from one Mixed call
 * to the next, so the buffers must stay alive until the last of them.
 */
#include "engine/audio/channel_mixer.hpp"

#include "engine/audio/audio.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using engine::ChannelMixer;
using engine::Limiter;

// No headroom and a limiter that only delays by one sample: the plain sum shows.
ChannelMixer Plain(int channels = 4) { return ChannelMixer(channels, 1.0f, Limiter(1.0f, 1.0f, 1, 0.0f)); }

// Each call moves the mixer on by count + 1 samples: the extra one stays in the limiter and comes
// out first in the next call, where it is dropped. Sources must be long enough for that; the
// volume test uses 51 + 41 = 92 of its 100 samples.
std::vector<int16_t> Mixed(ChannelMixer& mixer, size_t count) {
  std::vector<int16_t> out(count + 1);
  mixer.Mix(out.data(), out.size());
  out.erase(out.begin()); // the limiter's one sample of delay
  return out;
}

TEST(ChannelMixer, ChannelsAddUpAtTheirVolumes) {
  ChannelMixer mixer = Plain();
  const std::vector<int16_t> a(100, 1000);
  const std::vector<int16_t> b(100, -4000);
  mixer.Play(0, a.data(), a.size(), 1.0f, false);
  mixer.Play(2, b.data(), b.size(), 0.25f, false);
  // 1000 * 1.0 + -4000 * 0.25 = 0, so the two channels cancel.
  for (int16_t s : Mixed(mixer, 50))
    EXPECT_NEAR(s, 0, 1);
  // The sample still held by the limiter was mixed at the old volume, but Mixed drops it, so the
  // 40 samples seen next all carry the new one.
  mixer.SetVolume(2, 0.0f);
  for (int16_t s : Mixed(mixer, 40))
    EXPECT_NEAR(s, 1000, 1);
}

TEST(ChannelMixer, AOneShotEndsAndFreesItsChannelALoopGoesRound) {
  ChannelMixer mixer = Plain();
  const std::vector<int16_t> once = {100, 200, 300};
  const std::vector<int16_t> loop = {10, 20};
  mixer.Play(1, once.data(), once.size(), 1.0f, false);
  mixer.Play(3, loop.data(), loop.size(), 1.0f, true);
  // The search starts at the channel given: 1 is busy, so the answer is 2, though 0 is free too.
  EXPECT_EQ(mixer.FreeChannel(1), 2);
  // The one-shot adds 100, 200, 300 and then nothing, while the loop repeats 10, 20: 100 + 10, 200
  // + 20, 300 + 10, then 20, 10, 20, 10.
  const std::vector<int16_t> want = {110, 220, 310, 20, 10, 20, 10};
  const std::vector<int16_t> got = Mixed(mixer, want.size());
  for (size_t i = 0; i < want.size(); ++i)
    EXPECT_NEAR(got[i], want[i], 1) << "sample " << i;
  EXPECT_FALSE(mixer.Playing(1));
  EXPECT_TRUE(mixer.Playing(3));
  EXPECT_EQ(mixer.FreeChannel(1), 1);
  mixer.Halt(3);
  EXPECT_FALSE(mixer.Playing(3));
}

TEST(ChannelMixer, SamplesAboutToBeFreedStopOnEveryChannel) {
  ChannelMixer mixer = Plain();
  const std::vector<int16_t> going(50, 500);
  const std::vector<int16_t> staying(50, 7);
  mixer.Play(0, going.data(), going.size(), 1.0f, true);
  mixer.Play(1, going.data(), going.size(), 1.0f, false);
  mixer.Play(2, staying.data(), staying.size(), 1.0f, true);
  // Halting goes by the address of the samples, so the loop and the one-shot that share this
  // buffer both end, while channel 2 plays on from another.
  mixer.HaltSamples(going.data());
  EXPECT_FALSE(mixer.Playing(0));
  EXPECT_FALSE(mixer.Playing(1));
  EXPECT_TRUE(mixer.Playing(2));
  EXPECT_EQ(mixer.FreeChannel(0), 0);
  EXPECT_EQ(mixer.FreeChannel(3), 3);
  for (int16_t s : Mixed(mixer, 20))
    EXPECT_NEAR(s, 7, 1);
}

// A stream counting up in 16-bit steps from 1, so the plain sum shows its place.
class Counting : public engine::AudioStream {
public:
  void Read(float* out, size_t count) override {
    for (size_t i = 0; i < count; ++i)
      out[i] = static_cast<float>(++made) / 32768.0f;
  }
  int made = 0;
};

TEST(ChannelMixer, AStreamPlaysBesideSamplesForItsLengthOrLooping) {
  ChannelMixer mixer = Plain();
  Counting once;
  Counting looping;
  const std::vector<int16_t> flat(8, 100);
  mixer.PlayStream(0, &once, 3, 1.0f, false);
  mixer.PlayStream(1, &looping, 0, 0.5f, true);
  mixer.Play(2, flat.data(), flat.size(), 1.0f, false);
  // Samples that are freed never stop a stream, which has none.
  mixer.HaltSamples(nullptr);
  const std::vector<int16_t> got = Mixed(mixer, 5);
  // At half volume the looping stream gives 0.5, 1, 1.5, 2, 2.5; the whole numbers written here
  // lie within the tolerance of 1.
  const std::vector<int16_t> want = {100 + 1 + 0, 100 + 2 + 1, 100 + 3 + 1, 100 + 2, 100 + 2};
  for (size_t i = 0; i < want.size(); ++i)
    EXPECT_NEAR(got[i], want[i], 1) << "sample " << i;
  EXPECT_FALSE(mixer.Playing(0)) << "a stream played once ends after its length";
  EXPECT_EQ(once.made, 3) << "and is read no further";
  EXPECT_TRUE(mixer.Playing(1));
  Mixed(mixer, 100);
  EXPECT_TRUE(mixer.Playing(1)) << "a looping stream plays until halted";
  mixer.Halt(1);
  EXPECT_FALSE(mixer.Playing(1));
  const int read = looping.made;
  Mixed(mixer, 10);
  EXPECT_EQ(looping.made, read) << "a halted stream is not read";
}

TEST(ChannelMixer, EveryChannelAtFullScaleStaysUnderTheCeiling) {
  // Eight loud channels with eight-fold headroom: the limiter brings the sum back up
  // to its ceiling, never to a clipped sample.
  constexpr float kHeadroom = 8.0f;
  ChannelMixer mixer(8, kHeadroom, Limiter(kHeadroom));
  std::vector<int16_t> square(2000);
  for (size_t i = 0; i < square.size(); ++i)
    square[i] = (i / 50) % 2 ? 32767 : -32767;
  for (int ch = 0; ch < 8; ++ch)
    mixer.Play(ch, square.data(), square.size(), 1.0f, false);
  EXPECT_EQ(mixer.FreeChannel(0), -1);
  std::vector<int16_t> out(2000);
  mixer.Mix(out.data(), out.size());
  const int loudest = std::abs(*std::max_element(
      out.begin(), out.end(), [](int16_t x, int16_t y) { return std::abs(x) < std::abs(y); }));
  // Magnitudes were compared, so a negative peak counts as well. 0.97 * 32767 is cut to 31783, and
  // the 1 added allows for rounding.
  EXPECT_LE(loudest, static_cast<int>(0.97f * 32767) + 1);
  EXPECT_GT(loudest, 30000); // and it is loud, not merely scaled down
}

TEST(ChannelMixer, ChannelsOutsideTheMixerAreIgnored) {
  ChannelMixer mixer = Plain(2);
  const std::vector<int16_t> s(10, 100);
  mixer.Play(-1, s.data(), s.size(), 1.0f, false); // one-shot with no free channel
  // With two channels the valid numbers are 0 and 1, so 2 is the first past the end.
  mixer.Play(2, s.data(), s.size(), 1.0f, false);
  EXPECT_FALSE(mixer.Playing(2));
  EXPECT_EQ(mixer.FreeChannel(0), 0);
  for (int16_t v : Mixed(mixer, 5))
    EXPECT_EQ(v, 0);
}

} // namespace
