// Needs the SDL backend; a headless-only build (CHIPFALL_SDL=OFF) leaves it out.
#ifdef CHIPFALL_HAS_SDL

#include "engine/backend/sdl/sdl_backend.hpp"
#include "engine/render/render_list.hpp"
#include "engine/runtime.hpp"

#include "tests/support/temp_path.hpp"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace engine;

std::unique_ptr<SdlBackend> Offscreen(size_t cacheBytes = size_t{16} << 20) {
  SdlOptions options;
  options.offscreen = true;
  options.audio = false;
  options.width = 200;
  options.height = 200;
  options.resampleCacheBytes = cacheBytes;
  std::string error;
  auto backend = SdlBackend::Create(options, &error);
  EXPECT_NE(backend, nullptr) << error;
  return backend;
}

SpritePtr Picture(int px) {
  auto texture = Texture::Create(px, px, "Picture");
  for (size_t i = 0; i < texture->pixels.size(); ++i)
    texture->pixels[i] = static_cast<uint8_t>(i * 7);
  return Sprite::Create(texture);
}

DrawCommand At(const SpritePtr& sprite, Vec2 center, float size) {
  DrawCommand d;
  d.kind = DrawKind::Sprite;
  d.source = HandleId{1, 1};
  d.sprite = sprite;
  if (sprite)
    d.uv = sprite->rect;
  d.center = center;
  d.size = {size, size};
  d.color = {1, 1, 1, 1};
  return d;
}

TEST(SdlBackend, AnUnchangedScreenIsNotDrawnAgain) {
  Runtime rt;
  auto backend = Offscreen();
  ASSERT_NE(backend, nullptr);
  RenderList list;
  list.screenWidth = 200;
  list.screenHeight = 200;
  list.commands = {At(nullptr, {50, 50}, 32)}; // a plain rectangle
  EXPECT_TRUE(backend->Draw(list));
  EXPECT_FALSE(backend->Draw(list)); // the same picture: nothing drawn, nothing shown
  EXPECT_FALSE(backend->Draw(list));
  EXPECT_EQ(backend->DrawnFrames(), 1);
  list.commands[0].center.x += 1; // one sprite moves a pixel
  EXPECT_TRUE(backend->Draw(list));
  list.commands.clear(); // everything goes: the screen must be cleared
  EXPECT_TRUE(backend->Draw(list));
  EXPECT_FALSE(backend->Draw(list));
  EXPECT_EQ(backend->DrawnFrames(), 3);
}

TEST(SdlBackend, ResampledPicturesStayWithinTheirByteBound) {
  // 64 KiB holds a few of the sizes drawn here (a 100-pixel square is 40 000 bytes).
  Runtime rt;
  constexpr size_t kBound = 64 << 10;
  auto backend = Offscreen(kBound);
  ASSERT_NE(backend, nullptr);
  const SpritePtr picture = Picture(64);
  RenderList list;
  list.screenWidth = 200;
  list.screenHeight = 200;
  size_t most = 0;
  for (int size = 40; size < 140; size += 5) {
    // Each size held for two frames, so it counts as steady and is resampled.
    for (int frame = 0; frame < 2; ++frame) {
      list.commands = {At(picture, {100, 100 + 0.5f * frame}, static_cast<float>(size))};
      backend->Draw(list);
      EXPECT_LE(backend->ResampleCacheBytes(), kBound) << "size " << size;
      most = std::max(most, backend->ResampleCacheBytes());
    }
  }
  EXPECT_GT(most, 0u); // it did resample
}

TEST(SdlBackend, APictureChangingSizeEveryFrameIsNotResampled) {
  // A zoom: every frame a new size, so SDL scales it and nothing is kept.
  Runtime rt;
  auto backend = Offscreen();
  ASSERT_NE(backend, nullptr);
  const SpritePtr picture = Picture(64);
  RenderList list;
  list.screenWidth = 200;
  list.screenHeight = 200;
  for (int size = 40; size < 140; ++size) {
    list.commands = {At(picture, {100, 100}, static_cast<float>(size))};
    backend->Draw(list);
  }
  EXPECT_EQ(backend->ResampleCacheBytes(), 0u);
  // It holds still: the same list is drawn once more, now resampled, and then no more.
  EXPECT_TRUE(backend->Draw(list));
  EXPECT_EQ(backend->ResampleCacheBytes(), 139u * 139u * 4u);
  EXPECT_FALSE(backend->Draw(list));
}

TEST(SdlBackend, AResampledPictureOffTheScreenGoesWhenANewOneIsMade) {
  Runtime rt;
  auto backend = Offscreen();
  ASSERT_NE(backend, nullptr);
  const SpritePtr menu = Picture(64);
  const SpritePtr board = Picture(32);
  const SpritePtr chip = Picture(16);
  RenderList list;
  list.screenWidth = 200;
  list.screenHeight = 200;
  auto frames = [&](std::vector<DrawCommand> commands, int count) {
    for (int i = 0; i < count; ++i) {
      list.commands = commands;
      list.commands.front().center.y += 0.25f * static_cast<float>(i); // a new frame each time
      backend->Draw(list);
    }
  };
  frames({At(menu, {100, 100}, 100)}, 2);
  EXPECT_EQ(backend->ResampleCacheBytes(), 100u * 100u * 4u);
  frames({At(board, {100, 100}, 50), At(menu, {100, 100}, 100)}, 2);
  EXPECT_EQ(backend->ResampleCacheBytes(), (100u * 100u + 50u * 50u) * 4u);
  // The menu leaves the screen; while nothing new is made it stays.
  frames({At(board, {100, 100}, 50)}, 6);
  EXPECT_EQ(backend->ResampleCacheBytes(), (100u * 100u + 50u * 50u) * 4u);
  // A new picture makes room first: the menu's goes, the board's stays.
  frames({At(board, {100, 100}, 50), At(chip, {20, 20}, 20)}, 2);
  EXPECT_EQ(backend->ResampleCacheBytes(), (50u * 50u + 20u * 20u) * 4u);
}

// The frame's pixels, through a PNG file as a player's screenshot would have them.
std::vector<Uint32> Pixels(SdlBackend& backend, const std::string& name) {
  const std::string path = chipfall::testsupport::TempPath(name).string();
  std::string error;
  EXPECT_TRUE(backend.SaveScreenshot(path, &error)) << error;
  std::vector<Uint32> out;
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded)
    return out;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x)
      out.push_back(static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x]);
  SDL_FreeSurface(s);
  return out;
}

// Draws the list until the backend has nothing left to do for it (every picture
// resampled), so that two backends end on the same picture.
void Settle(SdlBackend& backend, const RenderList& list) {
  for (int i = 0; i < 10 && backend.Draw(list); ++i) {
  }
}

TEST(SdlBackend, RedrawingOnlyWhatChangedGivesTheSamePictureAsAFullRedraw) {
  Runtime rt;
  const SpritePtr a = Picture(40);
  const SpritePtr b = Picture(24);
  RenderList list;
  list.screenWidth = 200;
  list.screenHeight = 200;
  list.clearColor = {0.1f, 0.2f, 0.3f, 1.0f};
  list.commands = {At(a, {50, 50}, 48), At(b, {60, 60}, 30), At(a, {150, 140}, 40),
                   At(nullptr, {100, 20}, 16)};
  DrawCommand text;
  text.kind = DrawKind::Text;
  text.text = "42";
  text.rect = {120, 10, 60, 30};
  text.fontPixels = 20;
  text.alignment = TextAlign::MiddleLeft; // a longer number runs past the right edge
  text.color = {1, 1, 1, 1};
  text.shadow = true;
  list.commands.push_back(text);

  auto partly = Offscreen();
  ASSERT_NE(partly, nullptr);
  Settle(*partly, list);
  const long fullFrames = partly->DrawnFrames() - partly->PartlyDrawnFrames();
  // Each step changes a little of the last picture; only that much is drawn again.
  struct Step {
    const char* what;
    void (*apply)(RenderList&);
  };
  const Step steps[] = {
      {"a picture under another moves",
       [](RenderList& l) {
         l.commands[0].center = l.commands[0].center + Vec2{6.5f, -3.0f};
       }},
      {"a picture fades", [](RenderList& l) { l.commands[1].color.a = 0.4f; }},
      {"a picture turns", [](RenderList& l) { l.commands[2].rotation = 30.0f; }},
      {"the text grows longer", [](RenderList& l) { l.commands[4].text = "4200000"; }},
      {"a rectangle goes", [](RenderList& l) { l.commands.erase(l.commands.begin() + 3); }},
      {"a picture comes", [](RenderList& l) { l.commands.insert(l.commands.begin() + 1, l.commands[1]); }},
      {"it moves off the others",
       [](RenderList& l) {
         l.commands[1].center = {20, 180};
       }},
  };
  for (const Step& step : steps) {
    step.apply(list);
    Settle(*partly, list);
    auto whole = Offscreen();
    ASSERT_NE(whole, nullptr);
    Settle(*whole, list);
    const std::vector<Uint32> got = Pixels(*partly, "partly.png");
    const std::vector<Uint32> want = Pixels(*whole, "whole.png");
    ASSERT_EQ(got.size(), want.size());
    size_t differ = 0;
    for (size_t i = 0; i < got.size(); ++i)
      differ += got[i] != want[i] ? 1 : 0;
    EXPECT_EQ(differ, 0u) << step.what;
  }
  EXPECT_EQ(partly->DrawnFrames() - partly->PartlyDrawnFrames(), fullFrames)
      << "a step redrew the whole screen";
}

} // namespace

#endif // CHIPFALL_HAS_SDL
