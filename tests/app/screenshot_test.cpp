// Needs the SDL backend; a headless-only build (CHIPFALL_SDL=OFF) leaves it out.
#ifdef CHIPFALL_HAS_SDL

#include <SDL.h>
#include <SDL_image.h>

#include "tests/support/temp_path.hpp"
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

namespace {

struct Rgb {
  Uint8 r, g, b;
};

Rgb At(SDL_Surface* s, int x, int y) {
  // The pitch is the row length in bytes and may include padding, so the row step is pitch / 4
  // pixels, not the width. This holds only for 4-byte pixels, which is why the test converts the
  // picture before it calls this.
  const Uint32 px = static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
  Rgb c{};
  SDL_GetRGB(px, s->format, &c.r, &c.g, &c.b);
  return c;
}

// The chip colour families by hue, for saturated, bright pixels only.
int HueBucket(Rgb c) {
  const int mx = std::max({c.r, c.g, c.b});
  const int mn = std::min({c.r, c.g, c.b});
  // Dim or greyish pixels have no useful hue. For example (200, 150, 140) has a spread of 60 and
  // gives -1. Past this point the spread is at least 90, so the divisions below cannot be by zero.
  if (mx < 120 || mx - mn < 90)
    return -1;
  float h = 0.0f;
  const float d = static_cast<float>(mx - mn);
  if (mx == c.r)
    h = 60.0f * std::fmod((c.g - c.b) / d, 6.0f);
  else if (mx == c.g)
    h = 60.0f * ((c.b - c.r) / d + 2.0f);
  else
    h = 60.0f * ((c.r - c.g) / d + 4.0f);
  // Reds with more blue than green come out negative: (200, 50, 125) gives -30, which becomes 330
  // and lands in bucket 11.
  if (h < 0.0f)
    h += 360.0f;
  return static_cast<int>(h / 30.0f) % 12;
}

TEST(PlayProgram, OffscreenScreenshotShowsTheBoard) {
  const std::filesystem::path out = chipfall::testsupport::TempPath("screenshot_test.png");
  std::filesystem::remove(out);
  const std::string level = std::string(CHIPFALL_SOURCE_DIR) + "/content/levels/01-first-steps.json";
  const std::string cmd = std::string("\"") + CHIPFALL_BINARY + "\" play \"" + level +
                          "\" --seed 3 --frames 30 --screenshot \"" + out.string() + "\"";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  ASSERT_TRUE(std::filesystem::exists(out));

  SDL_Surface* loaded = IMG_Load(out.string().c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  // At reads whole 32-bit pixels, whatever format the PNG was loaded in.
  SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->w, 540); // the default portrait window
  EXPECT_EQ(s->h, 960);

  std::set<Uint32> distinct;
  std::set<int> hues;
  // Every third pixel each way still gives 180 x 320 = 57600 samples.
  for (int y = 0; y < s->h; y += 3)
    for (int x = 0; x < s->w; x += 3) {
      const Rgb c = At(s, x, y);
      distinct.insert((c.r << 16) | (c.g << 8) | c.b);
      // The board sits in the middle of the screen.
      if (y > s->h / 5 && y < s->h * 4 / 5)
        if (const int h = HueBucket(c); h >= 0)
          hues.insert(h);
    }
  SDL_FreeSurface(s);
  EXPECT_GT(distinct.size(), 200u) << "the picture is nearly blank";
  // Red, green, blue, yellow, purple, orange: at least five hue families on the board.
  EXPECT_GE(hues.size(), 5u);
  std::filesystem::remove(out);
}

// The picture of a play after these flags, as ARGB8888; null (with a failure) when the
// program or the file fails.
SDL_Surface* Shoot(const std::string& name, const std::string& flags) {
  const std::filesystem::path out = chipfall::testsupport::TempPath(name);
  std::filesystem::remove(out);
  const std::string level = std::string(CHIPFALL_SOURCE_DIR) + "/content/levels/01-first-steps.json";
  const std::string cmd = std::string("\"") + CHIPFALL_BINARY + "\" play \"" + level + "\" " + flags +
                          " --screenshot \"" + out.string() + "\" 2>/dev/null";
  EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
  SDL_Surface* loaded = IMG_Load(out.string().c_str());
  EXPECT_NE(loaded, nullptr) << IMG_GetError();
  if (!loaded)
    return nullptr;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  std::filesystem::remove(out);
  return s;
}

bool Same(Rgb a, Rgb b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

// The debug overlay, unlocked by a click on its lock button (16..81 x 16..60 pixels from
// the upper-left corner), over the same play without it.
TEST(PlayProgram, UnlockedDebugOverlayOverTheBoard) {
  const std::string play = "--seed 3 --frames 90 --drag 48,922,48,922@10+1";
  SDL_Surface* plain = Shoot("overlay_plain.png", play);
  SDL_Surface* debug = Shoot("overlay_debug.png", play + " --debug");
  ASSERT_TRUE(plain && debug);
  ASSERT_EQ(debug->w, 540);
  ASSERT_EQ(debug->h, 960);

  // The "Clear" button, only there unlocked: half-white over the panel.
  const Rgb clear = At(debug, 92, 20);
  EXPECT_GT(std::min({clear.r, clear.g, clear.b}), 110)
      << int(clear.r) << " " << int(clear.g) << " " << int(clear.b);
  // The second category button, "System", in the system green.
  const Rgb system = At(debug, 112, 70);
  EXPECT_GT(system.g, system.r + 60);
  EXPECT_GT(system.g, system.b + 30);
  // The panel (8..368 x 8..196) tints what it covers: nearly every pixel differs.
  int covered = 0, changed = 0;
  for (int y = 10; y < 190; y += 2)
    for (int x = 10; x < 366; x += 2) {
      ++covered;
      changed += !Same(At(plain, x, y), At(debug, x, y));
    }
  EXPECT_GT(changed, covered * 9 / 10);
  // Below it the board is exactly the one of the plain play: the click went to the
  // overlay alone, and the overlay changes nothing in the game.
  int below = 0, same = 0;
  for (int y = 220; y < 960; y += 2)
    for (int x = 0; x < 540; x += 2) {
      ++below;
      same += Same(At(plain, x, y), At(debug, x, y));
    }
  EXPECT_EQ(same, below);
  SDL_FreeSurface(plain);
  SDL_FreeSurface(debug);
}

TEST(PlayProgram, NoDisplayWithoutScreenshotSaysSoAndFails) {
  const std::string level = std::string(CHIPFALL_SOURCE_DIR) + "/content/levels/01-first-steps.json";
  // The status of a shell pipeline is that of its last command, so this run only proves that the
  // message was printed. The second run, without a pipe, checks the program's own exit status.
  const std::string cmd = std::string("env -u DISPLAY -u WAYLAND_DISPLAY \"") + CHIPFALL_BINARY +
                          "\" play \"" + level + "\" 2>&1 | grep -q 'chipfall run'";
  EXPECT_EQ(std::system(cmd.c_str()), 0);
  const std::string status = std::string("env -u DISPLAY -u WAYLAND_DISPLAY \"") + CHIPFALL_BINARY +
                             "\" play \"" + level + "\" 2>/dev/null";
  EXPECT_NE(std::system(status.c_str()), 0);
}

// The first page of the level list for a new player (progress kept in a folder of its
// own): level 1 bright, the other eleven buttons of the page greyed out behind their
// padlocks, and the arrow to the next page under the frame.
TEST(PlayProgram, LevelListFirstPageForANewPlayer) {
  const std::filesystem::path home = chipfall::testsupport::TempPath("list_home");
  std::filesystem::remove_all(home);
  std::filesystem::create_directories(home);
  const std::filesystem::path out = home / "list.png";
  const std::string cmd = "XDG_DATA_HOME=\"" + home.string() + "\" \"" + CHIPFALL_BINARY +
                          "\" play --frames 60 --size 540x960 --screenshot \"" + out.string() +
                          "\" 2>/dev/null";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  SDL_Surface* loaded = IMG_Load(out.string().c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(s->w, 540);
  ASSERT_EQ(s->h, 960);
  // The upper part of each button, above its number or padlock: four columns, three rows.
  const int columns[] = {89, 210, 330, 450};
  const int rows[] = {310, 430, 550};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 4; ++c) {
      const Rgb p = At(s, columns[c], rows[r]);
      const int brightest = std::max({p.r, p.g, p.b});
      if (r == 0 && c == 0)
        EXPECT_GT(brightest, 200) << "level 1 is open and bright";
      else
        EXPECT_LT(brightest, 150) << "level " << r * 4 + c + 1 << " is greyed out";
    }
  const Rgb next = At(s, 392, 712); // beside the ">"
  EXPECT_GT(next.r, 150);
  EXPECT_LT(next.b, 110);
  const Rgb noPrevious = At(s, 120, 712);
  EXPECT_LT(std::max({noPrevious.r, noPrevious.g, noPrevious.b}), 90) << "no arrow back on the first page";
  SDL_FreeSurface(s);
  std::filesystem::remove_all(home);
}

} // namespace

#endif // CHIPFALL_HAS_SDL
