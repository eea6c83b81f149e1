// Needs the SDL backend; a headless-only build (CHIPFALL_SDL=OFF) leaves it out.
#ifdef CHIPFALL_HAS_SDL

#include <SDL.h>
#include <SDL_image.h>

#include "tests/support/temp_path.hpp"
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Shot {
  SDL_Surface* picture = nullptr;
  nlohmann::json state;
  ~Shot() {
    if (picture)
      SDL_FreeSurface(picture);
  }
};

// The window's own picture of a level after its board has come in, and its dump.
void Play(const std::string& level, Shot& shot) {
  const fs::path png = chipfall::testsupport::TempPath("booster_bar.png");
  const fs::path dump = chipfall::testsupport::TempPath("booster_bar.json");
  const std::string cmd = std::string("\"") + CHIPFALL_BINARY + "\" play \"" + CHIPFALL_SOURCE_DIR +
                          "/content/levels/" + level +
                          "\" --seed 3 --frames 90 --size 540x960 --screenshot \"" + png.string() +
                          "\" --dump \"" + dump.string() + "\"";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  SDL_Surface* loaded = IMG_Load(png.string().c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  shot.picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  ASSERT_NE(shot.picture, nullptr);
  shot.state = nlohmann::json::parse(std::ifstream(dump));
  fs::remove(png);
  fs::remove(dump);
}

// The share of pixels in a square around (x, y) (origin top-left) whose hue lies within
// 25 degrees of `hue` and that are saturated and bright, as the icons' discs are.
float HueShare(SDL_Surface* s, int cx, int cy, float hue) {
  int hits = 0, all = 0;
  for (int y = cy - 14; y <= cy + 14; ++y)
    for (int x = cx - 14; x <= cx + 14; ++x) {
      Uint8 r, g, b;
      SDL_GetRGB(static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x], s->format, &r, &g, &b);
      ++all;
      const int mx = std::max({r, g, b}), mn = std::min({r, g, b});
      if (mx < 110 || mx - mn < 70)
        continue;
      const float d = static_cast<float>(mx - mn);
      float h = mx == r   ? 60.0f * std::fmod((g - b) / d, 6.0f)
                : mx == g ? 60.0f * ((b - r) / d + 2.0f)
                          : 60.0f * ((r - g) / d + 4.0f);
      if (h < 0)
        h += 360.0f;
      const float off = std::fabs(h - hue);
      if (std::min(off, 360.0f - off) < 25.0f)
        ++hits;
    }
  return static_cast<float>(hits) / static_cast<float>(all);
}

// The bar's five icons, left to right: their disc's hue, where the bar lays them out
// (content/ui/booster_bar.cpp: bar centre 54 right of the middle, 82 apart, icon centres
// 78 above the bottom edge).
struct Icon {
  const char* name;
  float hue;
};
const Icon kIcons[] = {{"Cut", 355}, {"Finger", 32}, {"FreeBombs", 220}, {"Shake", 140}, {"Switch", 270}};
int IconX(int i) { return 270 + 54 + (i - 2) * 82; }
constexpr int kIconY = 960 - 78;
// The bar's top edge, screen pixels above the bottom; the in-game bar's lower edge below
// the top.
constexpr float kBarTop = 118;
constexpr float kHudBottom = 186;

TEST(BoosterBarPicture, FiveIconsBelowA12x12BoardClearOfItAndOfTheHud) {
  Shot shot;
  Play("10-grand-board.json", shot);
  ASSERT_FALSE(HasFatalFailure());
  for (int i = 0; i < 5; ++i)
    EXPECT_GT(HueShare(shot.picture, IconX(i), kIconY, kIcons[i].hue), 0.1f) << kIcons[i].name;

  // The board's lowest and highest cell edges on the screen, from the dump's camera.
  const auto& camera = shot.state["camera"];
  const float size = camera["orthographicSize"];
  const float cy = camera["position"][1];
  const float height = camera["screen"][1];
  const float perUnit = height / (2 * size);
  float low = 1e9f, high = -1e9f;
  for (const auto& cell : shot.state["cells"]) {
    const float y = cell["position"][1];
    low = std::min(low, height / 2 + (y - cy - 0.35f) * perUnit);
    high = std::max(high, height / 2 + (y - cy + 0.35f) * perUnit);
  }
  EXPECT_GT(low, kBarTop);
  EXPECT_LT(high, height - kHudBottom);
  EXPECT_EQ(shot.state["boosters"]["bar"].size(), 5u);
}

TEST(BoosterBarPicture, ATimerLevelShowsNoSwitch) {
  Shot shot;
  Play("04-against-the-clock.json", shot);
  ASSERT_FALSE(HasFatalFailure());
  for (int i = 0; i < 4; ++i)
    EXPECT_GT(HueShare(shot.picture, IconX(i), kIconY, kIcons[i].hue), 0.1f) << kIcons[i].name;
  EXPECT_LT(HueShare(shot.picture, IconX(4), kIconY, kIcons[4].hue), 0.02f);
}

} // namespace

#endif // CHIPFALL_HAS_SDL
