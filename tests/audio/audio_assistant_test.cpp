/*
 * Checks how sound effects and music reach the two audio sources, by reading the runtime's record
 * of started clips. Shot is static and goes through AudioAssistant::main; a name that has played
 * sits in a mix buffer and is refused until the buffer is cleared, on a cycle of 0.05 s of scaled
 * time. PlayMusic starts the first track at once and later ones after a one-second fade on
 * unscaled time. The tests move time by stepping frames of a sixtieth of a second.
 */
#include "game/audio/audio_assistant.hpp"

#include "engine/runtime.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

using chipfall::AudioAssistant;
using chipfall::AudioLibrary;
using engine::ClipPtr;
using engine::PlayRecord;
using engine::Runtime;

// The name is what matters: play records identify a clip by it, so each test clip gets a different
// one.
ClipPtr Silent(const std::string& name) {
  auto clip = std::make_shared<engine::AudioClip>();
  clip->name = name;
  clip->samples.assign(441, 0.0f); // 10 ms
  return clip;
}

// Covers the cases a lookup can meet: several variants, a single one, an empty list, and a name
// that is not an effect. Effects such as YouLose are left out altogether.
AudioLibrary TestLibrary() {
  AudioLibrary lib;
  lib.menuMusic = Silent("menu");
  lib.fieldMusic = Silent("field");
  lib.effects["ChipCrush"] = {Silent("crush0"), Silent("crush1"), Silent("crush2")};
  lib.effects["BombCrush"] = {Silent("bomb")};
  lib.effects["YouWin"] = {Silent("win")};
  lib.effects["SwapFailed"] = {}; // a name without variants
  lib.effects["NotAnEffect"] = {Silent("stray")};
  return lib;
}

class AudioAssistantTest : public ::testing::Test {
protected:
  Runtime rt;
  // Not owned here: the component belongs to its scene object and goes when that object is
  // destroyed.
  AudioAssistant* audio = nullptr;

  void SetUp() override {
    engine::SceneObject* object = rt.scene.CreateObject("Audio");
    // Both sources must exist before the AudioAssistant is added, because it picks them up at
    // creation: the first for music, the second for effects.
    object->AddComponent<engine::AudioSource>()->loop = true;
    object->AddComponent<engine::AudioSource>();
    audio = object->AddComponent<AudioAssistant>(TestLibrary());
  }

  // Leaves out the music, which is recorded in the same list but not as a one-shot.
  std::vector<PlayRecord> OneShots() const {
    std::vector<PlayRecord> out;
    for (const PlayRecord& r : rt.audio.Played())
      if (r.oneShot)
        out.push_back(r);
    return out;
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i)
      rt.Step();
  }
};

TEST_F(AudioAssistantTest, CreationTakesTheSourcesInOrderAndRegistersEveryEffectName) {
  EXPECT_EQ(AudioAssistant::main.Get(), audio);
  const auto sources = audio->Object().GetComponents<engine::AudioSource>();
  EXPECT_EQ(audio->music.Get(), sources[0]);
  EXPECT_EQ(audio->sfx.Get(), sources[1]);

  std::vector<std::string> names;
  for (const auto& e : AudioAssistant::Effects())
    names.push_back(e.name);
  EXPECT_EQ(names,
            (std::vector<std::string>{"ChipHit", "ChipCrush", "BombCrush", "CrossBombCrush", "ColorBombCrush",
                                      "SwapSuccess", "SwapFailed", "CreateBomb", "CreateCrossBomb",
                                      "CreateColorBomb", "TimeWarrning", "YouWin", "YouLose"}));
  // All 13 effect names get an entry, even those the library lacks, while the stray name from the
  // library is dropped.
  EXPECT_EQ(audio->data.size(), 13u);
  EXPECT_EQ(audio->data.count("NotAnEffect"), 0u);
  EXPECT_EQ(audio->data.at("ChipCrush").size(), 3u);
  EXPECT_EQ(audio->chipCrush.size(), 3u);
  EXPECT_EQ(audio->bombCrush.at(0)->name, "bomb");
  EXPECT_TRUE(audio->youLose.empty());
  EXPECT_EQ(AudioAssistant::mixBufferClearDelay, 0.05f);
}

TEST_F(AudioAssistantTest, SameNameTwiceInOneFramePlaysOnceOtherNamesStillPlay) {
  rt.Step();
  AudioAssistant::Shot("ChipCrush");
  AudioAssistant::Shot("ChipCrush");
  AudioAssistant::Shot("BombCrush");
  const auto shots = OneShots();
  ASSERT_EQ(shots.size(), 2u);
  // Any of the three variants may be picked, so only the start of the name is compared; rfind with
  // position 0 is a prefix test.
  EXPECT_EQ(shots[0].clip.rfind("crush", 0), 0u) << shots[0].clip;
  EXPECT_EQ(shots[1].clip, "bomb");
}

TEST_F(AudioAssistantTest, NextWindowPlaysAgain) {
  rt.Step();
  AudioAssistant::Shot("ChipCrush");
  rt.Step();
  AudioAssistant::Shot("ChipCrush");
  EXPECT_EQ(OneShots().size(), 1u) << "one frame later the window is still open";
  Steps(3); // 0.067 s since the first shot: the 0.05 s cycle has cleared the buffer
  AudioAssistant::Shot("ChipCrush");
  EXPECT_EQ(OneShots().size(), 2u);
}

// The four names fail in different ways: not an effect, wrong letter case, an empty variant list,
// and an effect the library does not mention.
TEST_F(AudioAssistantTest, UnknownNamesAndNamesWithoutVariantsAreIgnored) {
  AudioAssistant::Shot("NotAnEffect");
  AudioAssistant::Shot("chipcrush");
  AudioAssistant::Shot("SwapFailed");
  AudioAssistant::Shot("YouLose");
  EXPECT_TRUE(rt.audio.Played().empty());
  EXPECT_TRUE(audio->mixBuffer.empty()) << "nothing played, nothing buffered";
}

TEST_F(AudioAssistantTest, AtTimeScaleZeroANameStaysBufferedUntilTimeRunsAgain) {
  rt.Step();
  rt.time.timeScale = 0.0f;
  AudioAssistant::Shot("YouWin");
  // The clearing cycle counts scaled time, which stands still here, so even 60 frames leave the
  // name in the buffer.
  Steps(60); // a whole second of unscaled time
  AudioAssistant::Shot("YouWin");
  EXPECT_EQ(OneShots().size(), 1u);
  AudioAssistant::Shot("BombCrush");
  EXPECT_EQ(OneShots().size(), 2u) << "other names still play once";

  rt.time.timeScale = 1.0f;
  // Four frames are 0.067 s of running time, enough for the 0.05 s cycle to clear the buffer.
  Steps(4);
  AudioAssistant::Shot("YouWin");
  EXPECT_EQ(OneShots().size(), 3u);
}

TEST_F(AudioAssistantTest, EveryVariantCanBePicked) {
  std::set<std::string> heard;
  for (int window = 0; window < 60; ++window) {
    AudioAssistant::Shot("ChipCrush");
    // Four frames between shots let the buffer clear, so each of the 60 shots plays. If the
    // variants are equally likely, the chance that one of the three is never heard is below one in
    // a billion.
    Steps(4);
  }
  for (const PlayRecord& r : OneShots())
    heard.insert(r.clip);
  EXPECT_EQ(heard, (std::set<std::string>{"crush0", "crush1", "crush2"}));
  EXPECT_EQ(OneShots().size(), 60u);
}

TEST_F(AudioAssistantTest, ShotWithoutAnAudioPartDoesNothing) {
  rt.scene.Destroy(&audio->Object());
  rt.Step();
  // Shot is static and can be called with no component alive, so main has to be empty here for the
  // call below to test that case.
  ASSERT_FALSE(AudioAssistant::main);
  AudioAssistant::Shot("ChipCrush");
  EXPECT_TRUE(rt.audio.Played().empty());
}

TEST_F(AudioAssistantTest, FirstTrackStartsAtOnceAtFullVolume) {
  audio->musicVolume = 0.8f;
  audio->PlayMusic("Menu");
  engine::AudioSource& music = *audio->music.Get();
  EXPECT_EQ(music.clip, audio->menuMusic);
  EXPECT_TRUE(music.IsPlaying());
  // No frame has been stepped yet, so the first track is not faded in.
  EXPECT_FLOAT_EQ(music.Volume(), 0.8f);
  ASSERT_EQ(rt.audio.Played().size(), 1u);
  EXPECT_EQ(rt.audio.Played()[0].clip, "menu");
  EXPECT_TRUE(rt.audio.Played()[0].loop);
  EXPECT_FALSE(rt.audio.Played()[0].oneShot);
}

TEST_F(AudioAssistantTest, UnknownTrackOrUnsetClipChangesNothing) {
  audio->PlayMusic("Menu");
  // Makes "Field" a valid track name without a clip; the other three names in the list are
  // unknown, "menu" because of its letter case.
  audio->fieldMusic = nullptr;
  for (const std::string track : {"menu", "Boss", "", "Field"}) {
    audio->PlayMusic(track);
    // Longer than the one-second fade, so a fade started by mistake would show in the clip or the
    // volume.
    Steps(70);
    EXPECT_EQ(audio->music->clip, audio->menuMusic) << track;
    EXPECT_FLOAT_EQ(audio->music->Volume(), 1.0f) << track;
  }
  EXPECT_EQ(rt.audio.Played().size(), 1u);
}

// The fade runs on unscaled time: the same at time scale 1 and 0.
class AudioCrossFade : public AudioAssistantTest, public ::testing::WithParamInterface<float> {};

TEST_P(AudioCrossFade, FadesOutLinearlyOverOneSecondThenPlaysTheNewTrack) {
  audio->musicVolume = 0.8f;
  audio->PlayMusic("Menu");
  rt.Step();
  // Set after the first track has started, so only the fade runs at the tested time scale.
  rt.time.timeScale = GetParam();
  audio->PlayMusic("Field");
  engine::AudioSource& music = *audio->music.Get();

  Steps(30); // 0.5 s
  EXPECT_EQ(music.clip->name, "menu");
  // Half of 0.8 is 0.4. The volume falls by about 0.013 a frame, so the tolerance allows a shift
  // of roughly two frames.
  EXPECT_NEAR(music.Volume(), 0.5f * 0.8f, 0.03f);
  Steps(15); // 0.75 s
  EXPECT_NEAR(music.Volume(), 0.25f * 0.8f, 0.03f);
  Steps(12); // 0.95 s
  EXPECT_EQ(music.clip->name, "menu");
  EXPECT_LT(music.Volume(), 0.1f);

  // 63 frames in all, three past the end of the fade. The new track is already at full volume, so
  // it has no fade-in of its own.
  Steps(6); // 1.05 s
  EXPECT_EQ(music.clip->name, "field");
  EXPECT_TRUE(music.IsPlaying());
  EXPECT_FLOAT_EQ(music.Volume(), 0.8f);
  ASSERT_EQ(rt.audio.Played().size(), 2u);
  EXPECT_EQ(rt.audio.Played()[1].clip, "field");
  EXPECT_TRUE(rt.audio.Played()[1].loop);
}

TEST_P(AudioCrossFade, SameTrackFadesOutAndBackIn) {
  audio->PlayMusic("Menu");
  rt.Step();
  rt.time.timeScale = GetParam();
  // Asking for the track that is already playing is not ignored: it goes through the same fade.
  audio->PlayMusic("Menu");
  Steps(30);
  EXPECT_NEAR(audio->music->Volume(), 0.5f, 0.03f);
  Steps(33);
  EXPECT_EQ(audio->music->clip->name, "menu");
  EXPECT_TRUE(audio->music->IsPlaying());
  EXPECT_FLOAT_EQ(audio->music->Volume(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(TimeScale, AudioCrossFade, ::testing::Values(1.0f, 0.0f),
                         [](const auto& info) { return info.param == 0.0f ? "Paused" : "Running"; });

TEST(AudioAssistantSetup, FewerThanTwoSourcesWarnsAndStaysQuiet) {
  Runtime rt;
  // The warning comes while the component is being added, so the capture has to be in place before
  // that.
  engine::LogCapture capture(rt.log);
  engine::SceneObject* object = rt.scene.CreateObject("Audio");
  object->AddComponent<engine::AudioSource>();
  auto* audio = object->AddComponent<AudioAssistant>(TestLibrary());
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "two audio sources"));
  EXPECT_TRUE(audio->music);
  EXPECT_FALSE(audio->sfx);
  // There is no effects source, so this shot leaves no record; the single record below is the
  // music, which still has its source.
  AudioAssistant::Shot("BombCrush");
  audio->PlayMusic("Menu");
  rt.Step();
  ASSERT_EQ(rt.audio.Played().size(), 1u);
  EXPECT_EQ(rt.audio.Played()[0].clip, "menu");
}

TEST(AudioAssistantSetup, ANewAudioPartStartsWithAnEmptyMixBuffer) {
  {
    Runtime first;
    engine::SceneObject* object = first.scene.CreateObject("Audio");
    object->AddComponent<engine::AudioSource>();
    object->AddComponent<engine::AudioSource>();
    object->AddComponent<AudioAssistant>(TestLibrary());
    // Leaves the name buffered when this runtime ends, as no frame is stepped to clear it. Had the
    // buffer outlived the runtime, the same shot in the second one would be refused.
    AudioAssistant::Shot("BombCrush");
    ASSERT_EQ(first.audio.Played().size(), 1u);
  }
  Runtime second;
  engine::SceneObject* object = second.scene.CreateObject("Audio");
  object->AddComponent<engine::AudioSource>();
  object->AddComponent<engine::AudioSource>();
  object->AddComponent<AudioAssistant>(TestLibrary());
  AudioAssistant::Shot("BombCrush");
  EXPECT_EQ(second.audio.Played().size(), 1u);
}

TEST(AudioAssistantSetup, LoadAfterCreationRegistersTheNewClips) {
  Runtime rt;
  engine::SceneObject* object = rt.scene.CreateObject("Audio");
  object->AddComponent<engine::AudioSource>();
  object->AddComponent<engine::AudioSource>();
  auto* audio = object->AddComponent<AudioAssistant>();
  // Without clips nothing plays and the name is not buffered either, so the same shot can play
  // right after Load with no frame in between.
  AudioAssistant::Shot("BombCrush");
  audio->PlayMusic("Menu");
  EXPECT_TRUE(rt.audio.Played().empty());
  audio->Load(TestLibrary());
  AudioAssistant::Shot("BombCrush");
  audio->PlayMusic("Menu");
  EXPECT_EQ(rt.audio.Played().size(), 2u);
}

} // namespace
