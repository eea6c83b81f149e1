// Needs the SDL backend; a headless-only build (CHIPFALL_SDL=OFF) leaves it out.
#ifdef CHIPFALL_HAS_SDL

#include "engine/backend/sdl/sdl_backend.hpp"
#include "engine/render/render_list.hpp"
#include "engine/runtime.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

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

} // namespace

#endif // CHIPFALL_HAS_SDL
