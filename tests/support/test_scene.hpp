#pragma once

#include "content/scene_builder.hpp"
#include "engine/runtime.hpp"
#include "game/audio/audio_assistant.hpp"
#include "game/board/activity.hpp"
#include "game/board/content_assistant.hpp"
#include "game/board/field_assistant.hpp"
#include "game/board/slot.hpp"
#include "game/board/chip.hpp"
#include "game/board/slot_generator.hpp"
#include "game/input/animation_assistant.hpp"
#include "game/input/control_assistant.hpp"
#include "game/level/level_profile.hpp"
#include "game/session/session_assistant.hpp"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace chipfall::testsupport {

// Every effect sound as a short silent clip named like the effect, and no music, so
// the audio record tells which sounds played without any noise.
inline AudioLibrary SilentEffectSounds() {
  AudioLibrary library;
  for (const auto& e : AudioAssistant::Effects()) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = e.name;
    clip->samples.assign(64, 0.0f);
    library.effects[e.name] = {clip};
  }
  return library;
}

// A fresh runtime holding the game's own scene (content::BuildScene: the singletons
// and the full template catalogue) and an empty level profile to describe a board in.
// The fixtures add their own picture legend on top. The profile becomes the level
// profile when the field is built, and stops being it when the scene goes. Header-only,
// because the benchmarks build boards with the same fixtures.
class TestScene {
public:
  explicit TestScene(uint64_t seed, AudioLibrary sounds = SilentEffectSounds()) : rt(seed) {
    rt.log.SetEcho(false);
    content::SceneOptions options;
    options.sounds = std::move(sounds);
    content::BuildScene(rt.scene, options);
    session = SessionAssistant::main.Get();
    audio = AudioAssistant::main.Get();
    catalogue = ContentAssistant::main.Get();
    field = FieldAssistant::main.Get();
    animation = AnimationAssistant::main.Get();
    control = ControlAssistant::main.Get();
  }
  ~TestScene() { LevelProfile::main.reset(); }
  TestScene(const TestScene&) = delete;
  TestScene& operator=(const TestScene&) = delete;

  // One unit of an activity, held by the test to hold the board back as a swap, a
  // destruction or a fall would; released when the hold goes.
  [[nodiscard]] ActivityHold Hold(Activity kind) { return ActivityCounters::Current().Hold(kind); }

  // Builds the field of `profile` with the real builder.
  void BuildField() {
    LevelProfile::main = profile;
    Field f(profile->width, profile->height);
    f.chipCount = profile->chipCount;
    field->CreateField(std::move(f));
  }
  // Sizes `profile` to a picture of the board given as rows, top row first.
  void SizeFromPicture(const std::vector<std::string>& rows) {
    profile->width = static_cast<int>(rows.front().size());
    profile->height = static_cast<int>(rows.size());
  }
  // A picture of exact colours, given top row first:
  //   '0'..'5'  a plain chip of that colour id     '.'  a cell without a chip
  //   'S' 'X' 'C'  a bomb, line bomb, colour bomb of colour 0
  //   ' '  no cell
  // Sets the size and the cells of `profile` from it, with no chip dealt; the chips
  // come with PlacePictureChips once the field is built.
  void PictureCells(const std::vector<std::string>& rows) {
    SizeFromPicture(rows);
    const int w = profile->width;
    const int h = profile->height;
    for (int py = 0; py < h; ++py)
      for (int x = 0; x < w; ++x) {
        profile->SetSlot(x, py, rows[static_cast<size_t>(py)][static_cast<size_t>(x)] != ' ');
        profile->SetChip(x, py, -1);
      }
  }
  // Puts the chips of a PictureCells picture onto their cells of the built field, at rest.
  void PlacePictureChips(const std::vector<std::string>& rows) {
    const int h = static_cast<int>(rows.size());
    const int w = static_cast<int>(rows.front().size());
    for (int py = 0; py < h; ++py)
      for (int x = 0; x < w; ++x) {
        const char c = rows[static_cast<size_t>(py)][static_cast<size_t>(x)];
        const int y = h - 1 - py;
        if (c >= '0' && c <= '5')
          field->GetNewSimpleChip(x, y, Position(x, y), c - '0');
        else if (c == 'S')
          field->GetNewBomb(x, y, Position(x, y), 0);
        else if (c == 'X')
          field->GetNewCrossBomb(x, y, Position(x, y), 0);
        else if (c == 'C')
          field->GetNewColorBomb(x, y, Position(x, y), 0);
      }
  }
  // Takes the generators out of the board, so that no chip is ever added. Disabled at
  // once: their destruction only takes effect at the end of the next frame.
  void RemoveGenerators() {
    for (SlotGenerator* g : rt.scene.FindObjectsOfType<SlotGenerator>()) {
      g->SetEnabled(false);
      rt.scene.Destroy(g);
    }
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i)
      rt.Step();
  }
  // Steps until no chip moves (at most maxFrames); the number of frames it took, or -1.
  int Settle(int maxFrames = 600) {
    for (int i = 1; i <= maxFrames; ++i) {
      rt.Step();
      if (session->gravity() == 0)
        return i;
    }
    return -1;
  }

  Slot* At(int x, int y) const { return field->GetSlot(x, y); }
  Chip* ChipAt(int x, int y) const {
    Slot* s = At(x, y);
    return s ? s->GetChip() : nullptr;
  }
  engine::Vec3 Position(int x, int y) const { return At(x, y)->Object().Position(); }
  int ChipCount() const { return static_cast<int>(rt.scene.FindObjectsOfType<Chip>().size()); }
  // How many times the sound of this name was played so far.
  int Sounds(const std::string& name) const {
    const auto& played = rt.audio.Played();
    return static_cast<int>(std::count_if(played.begin(), played.end(),
                                          [&](const engine::PlayRecord& r) { return r.clip == name; }));
  }

  engine::Runtime rt;
  SessionAssistant* session = nullptr;
  AudioAssistant* audio = nullptr;
  ContentAssistant* catalogue = nullptr;
  FieldAssistant* field = nullptr;
  AnimationAssistant* animation = nullptr;
  ControlAssistant* control = nullptr;
  std::shared_ptr<LevelProfile> profile = std::make_shared<LevelProfile>();
};

} // namespace chipfall::testsupport
