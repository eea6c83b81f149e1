#include "content/sound/sound_library.hpp"
#include "engine/audio/limiter.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// A bomb chain at its busiest: a blast, a line blast, a colour blast, crushes and the
// new power-ups, one every 40 ms for two seconds, over the field music, each voice at
// the given gain (1 / makeup in the game's mix).
std::vector<float> BusyMix(float gain, int& rate) {
  const auto& sounds = chipfall::content::SoundLibrary::Get();
  const char* names[] = {"BombCrush",      "CrossBombCrush", "ChipCrush",
                         "ColorBombCrush", "CreateBomb",     "ChipCrush"};
  const engine::ClipPtr music = sounds.Music("Field");
  rate = music ? music->sampleRate : 22050;
  std::vector<float> mix(static_cast<size_t>(rate * 3), 0.0f);
  if (music) {
    const std::vector<float>& m = music->Samples();
    for (size_t i = 0; i < mix.size() && i < m.size(); ++i)
      mix[i] += gain * m[i];
  }
  for (int k = 0; k < 50; ++k) {
    const auto& variants = sounds.Effect(names[k % 6]);
    if (variants.empty())
      continue;
    const std::vector<float>& s = variants[static_cast<size_t>(k) % variants.size()]->Samples();
    const size_t start = static_cast<size_t>(k) * static_cast<size_t>(rate) / 25;
    for (size_t i = 0; i < s.size() && start + i < mix.size(); ++i)
      mix[start + i] += gain * s[i];
  }
  return mix;
}

int Clipped(const std::vector<float>& samples) {
  int n = 0;
  for (const float s : samples)
    n += std::fabs(s) >= 1.0f;
  return n;
}

float Rms(const std::vector<float>& samples) {
  double sum = 0;
  for (const float s : samples)
    sum += static_cast<double>(s) * s;
  return static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
}

TEST(Limiter, ABusyChainNeverClipsAndStaysLoud) {
  int rate = 0;
  const std::vector<float> raw = BusyMix(1.0f, rate);
  ASSERT_GT(Clipped(raw), 100) << "the sequence is busy enough to clip a plain sum";

  constexpr float kMakeup = 8.0f; // the mixer's headroom: each voice at 1/8
  std::vector<float> limited = BusyMix(1.0f / kMakeup, rate);
  ASSERT_EQ(Clipped(limited), 0) << "with headroom the mixer itself never clips";
  engine::Limiter limiter(kMakeup);
  limiter.Process(limited.data(), limited.size());
  EXPECT_EQ(Clipped(limited), 0);
  // Limited, not muted: most of the loudness of the (clipping) plain sum is kept.
  EXPECT_GT(Rms(limited), 0.6f * Rms(raw));
}

TEST(Limiter, AQuietSignalPassesUnchangedOnlyDelayed) {
  engine::Limiter limiter(4.0f, 0.97f, 8);
  std::vector<float> out;
  for (int i = 0; i < 64; ++i)
    out.push_back(limiter.Process(0.2f * std::sin(0.3f * static_cast<float>(i))));
  for (int i = 8; i < 64; ++i)
    EXPECT_NEAR(out[static_cast<size_t>(i)], 0.8f * std::sin(0.3f * static_cast<float>(i - 8)), 1e-5f) << i;
}

} // namespace
