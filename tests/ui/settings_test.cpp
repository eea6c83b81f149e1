/*
 * Drives the settings page through its buttons in a whole window scene and checks each press in up
 * to three places: the volume of the audio source, the number in the key-value store and the text
 * on the screen. The fixture finds nodes by name, clicks them and steps one frame, so that each
 * check reads the state the press left behind. The last test needs no scene and loads the audio
 * settings from a bare in-memory store.
 */
#include "content/ui/interface.hpp"
#include "content/ui/level_list.hpp"
#include "engine/render/ui/button.hpp"
#include "engine/render/ui/graphic.hpp"
#include "game/text/language.hpp"
#include "game/ui/level_button.hpp"
#include "game/ui/page_names.hpp"
#include "game/ui/settings.hpp"
#include "game/ui/ui_server.hpp"
#include "tests/support/window_scene.hpp"

#include <gtest/gtest.h>

#include <string>

namespace chipfall {
namespace {

class SettingsPageTest : public ::testing::Test {
protected:
  SettingsPageTest() : scene(2) {}
  void Press(const std::string& name) {
    engine::SceneObject* o = scene.rt.scene.Find(name);
    // A fatal assertion returns from Press alone: after a missing name the test body goes on, with
    // the failure recorded.
    ASSERT_NE(o, nullptr) << name;
    o->GetComponent<engine::Button>()->Click();
    scene.Step();
  }
  std::string TextOf(const std::string& name) {
    engine::SceneObject* o = scene.rt.scene.Find(name);
    // A node with no text of its own is read through its "Text" child; a missing node gives
    // "(none)", which fails the comparison instead of crashing.
    if (o && !o->GetComponent<engine::Text>())
      o = o->FindChild("Text");
    return o ? o->GetComponent<engine::Text>()->text : "(none)";
  }
  float MusicVolume() { return scene.audio->music.Get()->Volume(); }
  float SoundVolume() { return scene.audio->sfx.Get()->Volume(); }
  // -1 marks a key never written, so an expected 0 cannot pass by default.
  int Stored(const char* key) { return scene.rt.store.GetInt(key, -1); }

  testsupport::WindowScene scene;
};

TEST_F(SettingsPageTest, EachChangeIsAppliedStoredAndShownAtOnce) {
  Press("SettingsButton");
  ASSERT_EQ(UIServer::main->currentPage, pages::kSettings);
  EXPECT_EQ(TextOf("MusicToggle"), "音乐: 开");
  EXPECT_EQ(TextOf("MusicLevel"), "音量 100%");

  Press("MusicToggle");
  EXPECT_EQ(MusicVolume(), 0.0f);
  EXPECT_EQ(Stored("MusicOn"), 0);
  EXPECT_EQ(TextOf("MusicToggle"), "音乐: 关");
  Press("MusicLess");
  Press("MusicLess");
  // Two steps of 10 from 100. The level is stored while the music is off, and is heard as 0.8 once
  // it is on again.
  EXPECT_EQ(Stored("MusicVolume"), 80);
  EXPECT_EQ(MusicVolume(), 0.0f) << "still off";
  Press("MusicToggle");
  EXPECT_FLOAT_EQ(MusicVolume(), 0.8f);

  Press("SoundMore"); // already at the top
  EXPECT_EQ(Stored("SoundVolume"), 100);
  Press("SoundLess");
  EXPECT_FLOAT_EQ(SoundVolume(), 0.9f);
  EXPECT_EQ(TextOf("SoundLevel"), "音量 90%");
  Press("SoundToggle");
  EXPECT_EQ(SoundVolume(), 0.0f);
  // With the record emptied, the last entry can only come from the shot that follows.
  scene.rt.audio.ClearRecord();
  AudioAssistant::Shot("SwapSuccess");
  ASSERT_FALSE(scene.rt.audio.Played().empty());
  EXPECT_EQ(scene.rt.audio.Played().back().volume, 0.0f) << "effects play silent while the sound is off";

  Press("LanguageToggle");
  EXPECT_EQ(Stored("Language"), 1);
  EXPECT_EQ(TextOf("LanguageToggle"), "Language: English");
  EXPECT_EQ(TextOf("SoundToggle"), "Sound: off");
  Press("Back");
  EXPECT_EQ(UIServer::main->currentPage, pages::kLevelList);
  EXPECT_EQ(TextOf("Subtitle"), "Choose a level");

  // A later start reads what was kept.
  AudioSettings kept = AudioSettings::Load(scene.rt.store);
  EXPECT_TRUE(kept.music);
  EXPECT_EQ(kept.musicVolume, 80);
  // On and off is kept apart from the level, so the muted sound still remembers its 90.
  EXPECT_FALSE(kept.sound);
  EXPECT_EQ(kept.soundVolume, 90);
}

TEST_F(SettingsPageTest, FromThePausePageItGoesBackThere) {
  LevelButton::Find(1)->OnClick();
  scene.Step(10);
  UIServer::main->ShowPage(pages::kPause);
  scene.Step();
  Press("PauseSettings");
  EXPECT_EQ(UIServer::main->currentPage, pages::kSettings);
  EXPECT_EQ(scene.rt.time.timeScale, 0.0f) << "the game stays paused";
  Press("Back");
  EXPECT_EQ(UIServer::main->currentPage, pages::kPause);
}

TEST(AudioSettings, NothingKeptIsAllOnAndStrangeValuesAreBounded) {
  engine::KeyValueStore store;
  store.OpenInMemory();
  const AudioSettings fresh = AudioSettings::Load(store);
  EXPECT_TRUE(fresh.music && fresh.sound);
  EXPECT_EQ(fresh.musicVolume, 100);
  EXPECT_EQ(fresh.soundVolume, 100);
  // Out-of-range values go to the nearest end: 250 loads as 100 and -5 as 0.
  store.SetInt("MusicVolume", 250);
  store.SetInt("SoundVolume", -5);
  const AudioSettings odd = AudioSettings::Load(store);
  EXPECT_EQ(odd.musicVolume, 100);
  EXPECT_EQ(odd.soundVolume, 0);
}

} // namespace
} // namespace chipfall
