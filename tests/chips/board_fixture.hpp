#pragma once

#include "content/templates/board_templates.hpp"
#include "engine/runtime.hpp"
#include "game/audio/audio_assistant.hpp"
#include "game/board/content_assistant.hpp"
#include "game/board/field_assistant.hpp"
#include "game/board/slot.hpp"
#include "game/board/slot_for_chip.hpp"
#include "game/chips/chip.hpp"
#include "game/chips/chip_kinds.hpp"
#include "game/chips/slot_generator.hpp"
#include "game/chips/slot_gravity.hpp"
#include "game/input/animation_assistant.hpp"
#include "game/level/level_profile.hpp"
#include "game/session/session_assistant.hpp"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace chipstest {

using namespace chipfall;

// A small live board built by the real builder from a picture of the level, top row
// first:
//   'o'  a cell with a chip        '_'  a cell without a chip
//   'B'  a cell with a blocker     ' '  no cell
// Walls are added to the profile (in its own coordinates, row 0 at the top) through
// `profile` before Build. Every effect sound is a clip of the same name, so the audio
// record tells which sounds played.
class Board {
public:
  explicit Board(uint64_t seed = 7) : rt(seed) {
    rt.log.SetEcho(false);
    session = rt.scene.CreateObject("Session")->AddComponent<SessionAssistant>();

    engine::SceneObject* audioObject = rt.scene.CreateObject("Audio");
    audioObject->AddComponent<engine::AudioSource>();
    audioObject->AddComponent<engine::AudioSource>();
    AudioLibrary library;
    for (const auto& e : AudioAssistant::Effects()) {
      auto clip = std::make_shared<engine::AudioClip>();
      clip->name = e.name;
      clip->samples.assign(64, 0.0f);
      library.effects[e.name] = {clip};
    }
    audio = audioObject->AddComponent<AudioAssistant>(library);

    engine::SceneObject* catalogueObject = rt.scene.CreateObject("Content");
    catalogueObject->SetActive(false);
    auto* catalogue = catalogueObject->AddComponent<ContentAssistant>();
    content::RegisterBoardTemplates(*catalogue);
    catalogueObject->SetActive(true);

    field = rt.scene.CreateObject("Field")->AddComponent<FieldAssistant>();
    animation = rt.scene.CreateObject("Animation")->AddComponent<AnimationAssistant>();
    profile = std::make_shared<LevelProfile>();
  }
  ~Board() { LevelProfile::main.reset(); }

  // Builds the board of the picture. Without generators no chip is ever added.
  void Build(const std::vector<std::string>& rows, bool generators = false) {
    const int h = static_cast<int>(rows.size());
    const int w = static_cast<int>(rows.front().size());
    profile->width = w;
    profile->height = h;
    for (int py = 0; py < h; ++py)
      for (int x = 0; x < w; ++x) {
        const char c = rows[static_cast<size_t>(py)][static_cast<size_t>(x)];
        profile->SetSlot(x, py, c != ' ');
        profile->SetChip(x, py, c == 'o' ? 0 : -1);
        profile->SetBlock(x, py, c == 'B' ? 1 : 0);
      }
    LevelProfile::main = profile;
    Field f(w, h);
    f.chipCount = profile->chipCount;
    field->CreateField(std::move(f));
    if (!generators)
      for (SlotGenerator* g : rt.scene.FindObjectsOfType<SlotGenerator>()) {
        g->SetEnabled(false);
        rt.scene.Destroy(g);
      }
  }

  // Puts every chip onto its cell at rest, as if the board had settled there, without
  // letting gravity rearrange the picture first.
  void PlaceAtRest() {
    for (Chip* c : rt.scene.FindObjectsOfType<Chip>())
      if (SlotForChip* holder = c->parentSlot.Get()) {
        c->Object().SetPosition(holder->Object().Position());
        if (c->move) {
          c->move = false;
          c->velocity = 0.0f;
          session->gravity -= 1;
        }
      }
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i)
      rt.Step();
  }
  // Steps until no chip moves (at most maxFrames); the number of frames it took.
  int Settle(int maxFrames = 600) {
    for (int i = 1; i <= maxFrames; ++i) {
      rt.Step();
      if (session->gravity == 0)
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

  int Sounds(const std::string& name) const {
    const auto& played = rt.audio.Played();
    return static_cast<int>(std::count_if(played.begin(), played.end(),
                                          [&](const engine::PlayRecord& r) { return r.clip == name; }));
  }

  engine::Runtime rt;
  SessionAssistant* session = nullptr;
  AudioAssistant* audio = nullptr;
  FieldAssistant* field = nullptr;
  AnimationAssistant* animation = nullptr;
  std::shared_ptr<LevelProfile> profile;
};

} // namespace chipstest
