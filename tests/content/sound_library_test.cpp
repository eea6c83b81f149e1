/*
 * Checks the game's sounds as sample data, with nothing played aloud. Peak and Rms turn a clip's
 * samples into single numbers, which the effect and music tests hold against limits on length and
 * loudness. The music is also read through its stream for two loops, to show that the repeat is
 * smooth and equally loud. The last test sets a lazily filled library beside one synthesised at
 * once; it must look at Ready() before anything reads the samples.
 */
#include "content/sound/sound_library.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

using chipfall::content::SoundLibrary;

namespace {

// The largest distance from zero, so a swing to -0.8 counts as 0.8; a clip with no samples gives
// 0.
float Peak(const engine::AudioClip& c) {
  float m = 0.0f;
  for (float s : c.Samples())
    m = std::max(m, std::fabs(s));
  return m;
}

// Sums in double, since a long clip adds up a great many small squares. An empty clip gives 0
// instead of dividing by zero, and so fails the silence check.
float Rms(const engine::AudioClip& c) {
  double sum = 0.0;
  for (float s : c.Samples())
    sum += static_cast<double>(s) * s;
  return c.Samples().empty() ? 0.0f
                             : static_cast<float>(std::sqrt(sum / static_cast<double>(c.Samples().size())));
}

const char* const kEffects[] = {"ChipHit",         "ChipCrush",       "BombCrush",    "CrossBombCrush",
                                "ColorBombCrush",  "SwapSuccess",     "SwapFailed",   "CreateBomb",
                                "CreateCrossBomb", "CreateColorBomb", "TimeWarrning", "YouWin",
                                "YouLose"};

TEST(SoundLibrary, ThirteenShortDistinctEffects) {
  const SoundLibrary& lib = SoundLibrary::Get();
  EXPECT_EQ(lib.EffectNames().size(), 13u);
  std::vector<std::vector<float>> firsts;
  for (const char* name : kEffects) {
    const auto& variants = lib.Effect(name);
    ASSERT_FALSE(variants.empty()) << name;
    for (const auto& clip : variants) {
      EXPECT_GT(clip->Duration(), 0.03f) << name;
      EXPECT_LT(clip->Duration(), 2.5f) << name;
      EXPECT_LE(Peak(*clip), 1.0f) << name;
      EXPECT_GT(Rms(*clip), 0.01f) << name << " is silent";
    }
    // Each later variant is compared with the first; an effect with a single variant skips the
    // loop.
    for (size_t i = 1; i < variants.size(); ++i)
      EXPECT_NE(variants[i]->Samples(), variants[0]->Samples()) << name << " variants are copies";
    // One push for each name keeps firsts in step with kEffects, which the messages below index
    // with the same i and j.
    firsts.push_back(variants[0]->Samples());
  }
  for (size_t i = 0; i < firsts.size(); ++i)
    for (size_t j = i + 1; j < firsts.size(); ++j)
      EXPECT_NE(firsts[i], firsts[j]) << kEffects[i] << " and " << kEffects[j];
  EXPECT_TRUE(lib.Effect("Nope").empty());
}

TEST(SoundLibrary, MusicLoopsLongAndQuieterThanEffects) {
  const SoundLibrary& lib = SoundLibrary::Get();
  ASSERT_EQ(lib.Music("Other"), nullptr);
  for (const char* name : {"Menu", "Field"}) {
    const engine::ClipPtr m = lib.Music(name);
    ASSERT_NE(m, nullptr);
    EXPECT_GE(m->Duration(), 20.0f) << name;
    EXPECT_LT(Peak(*m), Peak(*lib.Effect("ChipCrush")[0]));
    // What a window plays is the stream; where it goes round, it joins smoothly, and its
    // second pass is as loud as its first (the loudness is learnt from one loop).
    ASSERT_TRUE(m->Streamed()) << name;
    const std::unique_ptr<engine::AudioStream> stream = m->OpenStream();
    // Room for two loops, so twice[join] is the first sample of the second pass and twice[join -
    // 1] the last of the first.
    std::vector<float> twice(2 * m->Length());
    stream->Read(twice.data(), twice.size());
    const size_t join = m->Length();
    EXPECT_LT(std::fabs(twice[join] - twice[join - 1]), 0.05f) << name;
    const auto loudest = [](auto from, auto to) {
      float most = 0.0f;
      for (auto it = from; it != to; ++it)
        most = std::max(most, std::fabs(*it));
      return most;
    };
    // The first pass must peak at 0.25 almost exactly; the second may lie between 0.23 and 0.27.
    EXPECT_NEAR(loudest(twice.begin(), twice.begin() + join), 0.25f, 1e-4f) << name;
    EXPECT_NEAR(loudest(twice.begin() + join, twice.end()), 0.25f, 0.02f) << name;
    // The clip's samples are its stream's first loop.
    EXPECT_TRUE(std::equal(m->Samples().begin(), m->Samples().end(), twice.begin())) << name;
  }
  EXPECT_NE(lib.Music("Menu")->Length(), lib.Music("Field")->Length());
  const auto audio = lib.MakeAudioLibrary();
  EXPECT_EQ(audio.menuMusic, lib.Music("Menu"));
  EXPECT_EQ(audio.effects.size(), 13u);
}

TEST(SoundLibrary, ClipsKnowTheirLengthAtOnceAndAreSynthesisedOnFirstReading) {
  // A run that plays nothing aloud synthesises nothing, yet the durations it goes by
  // are those of the sounds a window plays.
  const SoundLibrary lazy = SoundLibrary::Make();
  // Both libraries belong to this test, so Ready() does not depend on what other tests have read
  // through Get().
  const SoundLibrary made = SoundLibrary::Synthesise();
  const auto clips = lazy.InOrderOfNeed();
  const auto madeClips = made.InOrderOfNeed();
  ASSERT_EQ(clips.size(), madeClips.size());
  EXPECT_EQ(clips.front()->name, "Menu");
  EXPECT_EQ(clips.back()->name, "Field");
  for (size_t i = 0; i < clips.size(); ++i) {
    const engine::AudioClip& clip = *clips[i];
    EXPECT_FALSE(clip.Ready()) << clip.name;
    EXPECT_TRUE(madeClips[i]->Ready()) << clip.name;
    EXPECT_EQ(clip.Duration(), madeClips[i]->Duration()) << clip.name;
    EXPECT_GT(clip.Length(), 0u) << clip.name;
  }
  // Read, a clip is the same sound as one synthesised at once.
  EXPECT_EQ(lazy.Effect("ChipCrush")[1]->Samples(), made.Effect("ChipCrush")[1]->Samples());
  // The length given before synthesis must equal the number of samples it then yields.
  EXPECT_EQ(lazy.Effect("ChipCrush")[1]->Samples().size(), lazy.Effect("ChipCrush")[1]->Length());
}

} // namespace
