// What the SDL backend makes of the platform's events. Needs the SDL backend; a
// headless-only build leaves it out.
#ifdef CHIPFALL_HAS_SDL

#include "engine/backend/sdl/sdl_backend.hpp"
#include "engine/runtime.hpp"
#include "tests/support/temp_path.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace chipfall {
namespace {

// Gives each test a fresh offscreen backend and Input. Tests build SDL events with Key, Finger and
// Of, pass them through Frame, then read the outcome from input.
class SdlEvents : public ::testing::Test {
protected:
  void SetUp() override {
    runtime.log.SetEcho(false);
    engine::SdlOptions options;
    options.offscreen = true;
    options.audio = false;
    // The tests' expected pixel positions rest on this 200 x 100 size.
    options.width = 200;
    options.height = 100;
    std::string error;
    backend = engine::SdlBackend::Create(options, &error);
    // A fatal failure in SetUp makes gtest skip the test body, so the tests can use backend
    // without a null check.
    ASSERT_NE(backend, nullptr) << error;
  }
  // Queues the events and reads them as one frame.
  bool Frame(std::initializer_list<SDL_Event> events) {
    // Has to come before the polling: it ends what holds for a single frame, such as a key going
    // down, so that the events read next belong to the new frame.
    input.NewFrame();
    // Each event is copied because the list's elements are const and SDL_PushEvent takes a
    // non-const pointer. It returns 1 when the event was queued, 0 when a filter dropped it.
    for (SDL_Event e : events)
      EXPECT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    return backend->PollEvents(input);
  }
  static SDL_Event Key(SDL_Keycode key, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.repeat = repeat ? 1 : 0;
    return e;
  }
  static SDL_Event Finger(Uint32 type, SDL_TouchID device, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    // The same id for each event, so down, motion and up from one device read as one finger.
    e.tfinger.fingerId = 7;
    // SDL gives finger positions as fractions of the window, from 0 to 1, with y counted downwards
    // from the top.
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  }
  static SDL_Event Of(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
  }

  engine::Runtime runtime;
  engine::Input input;
  std::unique_ptr<engine::SdlBackend> backend;
};

TEST_F(SdlEvents, KeysBecomeTheGamesKeysAndEscapeNoLongerQuits) {
  struct Case {
    SDL_Keycode key;
    bool repeat;
    bool back, pause;
  };
  // Escape and the Android back key mean Back, Space and P mean Pause. A held key's repeat and an
  // unmapped key set neither, and none of them ends the app.
  const Case cases[] = {
      {SDLK_ESCAPE, false, true, false}, {SDLK_AC_BACK, false, true, false}, {SDLK_SPACE, false, false, true},
      {SDLK_p, false, false, true},      {SDLK_ESCAPE, true, false, false},  {SDLK_a, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(SDL_GetKeyName(c.key)) + (c.repeat ? " (repeat)" : ""));
    EXPECT_TRUE(Frame({Key(c.key, c.repeat)}));
    EXPECT_EQ(input.GetKeyDown(engine::GameKey::Back), c.back);
    EXPECT_EQ(input.GetKeyDown(engine::GameKey::Pause), c.pause);
  }
  // The key is down in its own frame only.
  Frame({});
  EXPECT_FALSE(input.GetKeyDown(engine::GameKey::Back));
  // PollEvents returns false when the app is to end.
  EXPECT_FALSE(Frame({Of(SDL_QUIT)}));
}

TEST_F(SdlEvents, AFingerIsATouchOnceAndTheMouseNoTouch) {
  // A finger at the middle of the window: screen pixels, origin bottom-left.
  EXPECT_TRUE(Frame({Finger(SDL_FINGERDOWN, 3, 0.5f, 0.25f)}));
  ASSERT_EQ(input.TouchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).phase, engine::TouchPhase::Began);
  // 0.5 of 200 gives x = 100. 0.25 of 100 is 25 from the top, which is y = 75 from the bottom.
  EXPECT_FLOAT_EQ(input.GetTouch(0).position.x, 100.0f);
  EXPECT_FLOAT_EQ(input.GetTouch(0).position.y, 75.0f);
  // SDL's mouse made from that finger moves no mouse; its touch made from the mouse is
  // no second finger.
  SDL_Event fromFinger{};
  fromFinger.type = SDL_MOUSEBUTTONDOWN;
  fromFinger.button.which = SDL_TOUCH_MOUSEID;
  fromFinger.button.button = SDL_BUTTON_LEFT;
  // The finger's real motion shares the frame with the two synthetic events, so the touch must
  // still be the single one and read Moved, at 0.75 of 200 = 150.
  Frame({fromFinger, Finger(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID, 0.1f, 0.1f),
         Finger(SDL_FINGERMOTION, 3, 0.75f, 0.25f)});
  EXPECT_FALSE(input.GetMouseButton(0));
  ASSERT_EQ(input.TouchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).phase, engine::TouchPhase::Moved);
  EXPECT_FLOAT_EQ(input.GetTouch(0).position.x, 150.0f);
  Frame({Finger(SDL_FINGERUP, 3, 0.75f, 0.25f)});
  // The lifted finger is still listed for this frame, so that a reader can see it end; the next
  // frame drops it.
  EXPECT_EQ(input.GetTouch(0).phase, engine::TouchPhase::Ended);
  Frame({});
  EXPECT_EQ(input.TouchCount(), 0);
}

TEST_F(SdlEvents, TheAppLifecycleSetsTheBackgroundAndAResetRendererDrawsAgain) {
  EXPECT_TRUE(Frame({Of(SDL_APP_WILLENTERBACKGROUND), Of(SDL_APP_DIDENTERBACKGROUND)}));
  EXPECT_TRUE(input.InBackground());
  // True for the one frame of the change, while InBackground holds until the app returns.
  EXPECT_TRUE(input.WentToBackground());
  Frame({});
  EXPECT_TRUE(input.InBackground());
  EXPECT_FALSE(input.WentToBackground());
  Frame({Of(SDL_APP_WILLENTERFOREGROUND), Of(SDL_APP_DIDENTERFOREGROUND)});
  EXPECT_FALSE(input.InBackground());
  // The textures are dropped and made again when next drawn: a green picture over the
  // whole screen, a caption, then the reset, then both again; the picture is green.
  auto texture = engine::Texture::Create(4, 4, "green");
  for (size_t i = 0; i < texture->pixels.size(); i += 4) {
    texture->pixels[i + 1] = 255;
    texture->pixels[i + 3] = 255;
  }
  engine::RenderList list;
  // Red behind the green picture: if the picture were missing after the reset, the sampled pixel
  // would be red and both colour checks would fail.
  list.clearColor = {1.0f, 0.0f, 0.0f, 1.0f};
  engine::DrawCommand picture;
  picture.sprite = engine::Sprite::Create(texture);
  picture.uv = {0, 0, 4, 4};
  picture.center = {100.0f, 50.0f};
  // Centred at (100, 50), this reaches from -1 to 201 and from -1 to 51 + 50 = 101, one pixel
  // beyond each edge, so no border shows.
  picture.size = {202.0f, 102.0f};
  picture.color = {1.0f, 1.0f, 1.0f, 1.0f};
  engine::DrawCommand caption;
  caption.kind = engine::DrawKind::Text;
  caption.text = "Chipfall 等级";
  caption.rect = {0.0f, 0.0f, 200.0f, 100.0f};
  caption.fontPixels = 20.0f;
  caption.color = {1.0f, 1.0f, 1.0f, 1.0f};
  list.commands = {picture, caption};
  // Draws before the reset, so that the renderer has already used the picture and the caption when
  // the reset events arrive.
  backend->Draw(list);
  Frame({Of(SDL_RENDER_TARGETS_RESET), Of(SDL_RENDER_DEVICE_RESET)});
  list.commands = {picture};
  backend->Draw(list);
  const std::string shot = testsupport::TempPath("sdl_events_reset.png").string();
  std::string error;
  ASSERT_TRUE(backend->SaveScreenshot(shot, &error)) << error;
  SDL_Surface* read = IMG_Load(shot.c_str());
  ASSERT_NE(read, nullptr) << IMG_GetError();
  // RGBA32 fixes the byte order as red, green, blue, alpha on any machine, whatever format the PNG
  // was loaded in.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(read, SDL_PIXELFORMAT_RGBA32, 0);
  ASSERT_NE(rgba, nullptr);
  // Row 50, column 10 at four bytes a pixel. Rows are stepped by pitch because SDL may pad them
  // beyond width * 4.
  const auto* px = static_cast<const uint8_t*>(rgba->pixels) + 50 * rgba->pitch + 10 * 4;
  EXPECT_LT(px[0], 20);
  EXPECT_GT(px[1], 235);
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(read);
  std::filesystem::remove(shot);
  EXPECT_FALSE(Frame({Of(SDL_APP_TERMINATING)}));
}

} // namespace
} // namespace chipfall

#endif
