// Going to the background as a phone reports it, read from SDL's event queue by the window
// program's backend into the game's scene: the level in play waits on its pause page, the
// sound is held, and progress that a failed save left unwritten is on disk before the
// system may end the app. Needs the SDL backend.
#ifdef CHIPFALL_HAS_SDL

#include "content/ui/interface.hpp"
#include "content/ui/level_list.hpp"
#include "engine/backend/sdl/sdl_audio.hpp"
#include "engine/backend/sdl/sdl_backend.hpp"
#include "game/ui/level_button.hpp"
#include "game/ui/page_names.hpp"
#include "game/ui/ui_server.hpp"
#include "tests/support/temp_path.hpp"
#include "tests/support/test_scene.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace chipfall {
namespace {

namespace fs = std::filesystem;

class Background : public ::testing::Test {
protected:
  Background() : scene(5) {}
  void SetUp() override {
    engine::SdlOptions options;
    options.offscreen = true;
    options.width = 270;
    options.height = 480;
    std::string error;
    backend = engine::SdlBackend::Create(options, &error);
    ASSERT_NE(backend, nullptr) << error;
    audio = static_cast<engine::SdlAudio*>(backend->Audio());
    ASSERT_NE(audio, nullptr) << "SDL's dummy audio driver opens everywhere";
    content::InterfaceOptions interface;
    interface.levelFolder = content::DefaultLevelFolder();
    content::BuildInterface(scene.rt.scene, interface);
    server = UIServer::main.Get();
    scene.Step();
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(folder, ec);
  }
  // A frame of the window: these events through SDL's queue, then the game's step.
  void Frame(std::initializer_list<SDL_EventType> events) {
    scene.rt.input.NewFrame();
    for (const SDL_EventType type : events) {
      SDL_Event e{};
      e.type = type;
      ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    ASSERT_TRUE(backend->PollEvents(scene.rt.input));
    scene.rt.Step();
  }
  void StartLevel() {
    LevelButton* first = LevelButton::Find(1);
    ASSERT_NE(first, nullptr);
    first->OnClick();
    scene.Step(90);
    ASSERT_EQ(server->currentPage, pages::kField);
  }
  void ToBackground() { Frame({SDL_APP_WILLENTERBACKGROUND, SDL_APP_DIDENTERBACKGROUND}); }
  void ToForeground() { Frame({SDL_APP_WILLENTERFOREGROUND, SDL_APP_DIDENTERFOREGROUND}); }

  testsupport::TestScene scene;
  std::unique_ptr<engine::SdlBackend> backend;
  engine::SdlAudio* audio = nullptr;
  UIServer* server = nullptr;
  fs::path folder = testsupport::TempPath("background");
};

TEST_F(Background, ALevelInPlayPausesAndTheSoundIsHeldUntilItComesBack) {
  StartLevel();
  EXPECT_FALSE(audio->Paused());
  ToBackground();
  EXPECT_EQ(server->currentPage, pages::kPause);
  EXPECT_TRUE(audio->Paused());
  ToForeground();
  EXPECT_FALSE(audio->Paused());
  // The player finds the level where it was left, waiting on its pause page.
  scene.Step(5);
  EXPECT_EQ(server->currentPage, pages::kPause);
}

TEST_F(Background, ProgressThatCouldNotBeSavedIsSavedThere) {
  // The store's folder is a file for a while, so the change stays in memory only.
  fs::create_directories(folder);
  const fs::path blocked = folder / "blocked";
  std::ofstream(blocked) << "not a folder";
  const fs::path progress = blocked / "progress.json";
  scene.rt.store.Open(progress, &scene.rt.log);
  scene.rt.store.SetInt("level.1.stars", 3);
  ASSERT_FALSE(fs::exists(progress));
  fs::remove(blocked);

  ToBackground();
  std::ifstream saved(progress);
  ASSERT_TRUE(saved) << "nothing was written on going to the background";
  EXPECT_EQ(nlohmann::json::parse(saved).value("level.1.stars", 0), 3);
}

} // namespace
} // namespace chipfall

#endif
