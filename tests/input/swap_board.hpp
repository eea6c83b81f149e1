#pragma once

#include "content/templates/board_templates.hpp"
#include "content/templates/mix_templates.hpp"
#include "engine/render/camera.hpp"
#include "engine/runtime.hpp"
#include "game/audio/audio_assistant.hpp"
#include "game/board/content_assistant.hpp"
#include "game/board/field_assistant.hpp"
#include "game/board/slot.hpp"
#include "game/board/slot_for_chip.hpp"
#include "game/chips/chip.hpp"
#include "game/chips/slot_generator.hpp"
#include "game/input/animation_assistant.hpp"
#include "game/input/control_assistant.hpp"
#include "game/level/level_profile.hpp"
#include "game/session/session_assistant.hpp"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace inputtest {

using namespace chipfall;

// A small live board for the swap and the pointer: the real builder, catalogue (board
// and combination templates), session, audio, animator, pointer input and a camera at
// the origin. The picture is given top row first:
//   '0'..'5'  a plain chip of that colour id    '.'  a cell without a chip
//   'S' 'X' 'C'  a bomb, line bomb, colour bomb of colour 0
//   ' '  no cell
// Chips are placed at rest on their cells; no generator runs, so nothing falls in.
// Every effect sound is a clip of the same name, so the audio record tells which played.
class SwapBoard {
public:
  explicit SwapBoard(uint64_t seed = 3) : rt(seed) {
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
    audioObject->AddComponent<AudioAssistant>(library);

    engine::SceneObject* catalogueObject = rt.scene.CreateObject("Content");
    catalogueObject->SetActive(false);
    auto* catalogue = catalogueObject->AddComponent<ContentAssistant>();
    content::RegisterBoardTemplates(*catalogue);
    content::RegisterMixTemplates(*catalogue);
    catalogueObject->SetActive(true);

    field = rt.scene.CreateObject("Field")->AddComponent<FieldAssistant>();
    animation = rt.scene.CreateObject("Animation")->AddComponent<AnimationAssistant>();
    camera = rt.scene.CreateObject("Camera")->AddComponent<engine::Camera>();
    control = rt.scene.CreateObject("Control")->AddComponent<ControlAssistant>();
    control->controlCamera = camera;
    profile = std::make_shared<LevelProfile>();
  }
  ~SwapBoard() { LevelProfile::main.reset(); }

  void Build(const std::vector<std::string>& rows) {
    const int h = static_cast<int>(rows.size());
    const int w = static_cast<int>(rows.front().size());
    profile->width = w;
    profile->height = h;
    for (int py = 0; py < h; ++py)
      for (int x = 0; x < w; ++x) {
        profile->SetSlot(x, py, rows[static_cast<size_t>(py)][static_cast<size_t>(x)] != ' ');
        profile->SetChip(x, py, -1);
      }
    LevelProfile::main = profile;
    Field f(w, h);
    f.chipCount = profile->chipCount;
    field->CreateField(std::move(f));
    for (SlotGenerator* g : rt.scene.FindObjectsOfType<SlotGenerator>()) {
      g->SetEnabled(false);
      rt.scene.Destroy(g);
    }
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
    // One frame: the animator fills the combination registry, the new chips find
    // themselves at rest on their cells.
    Step();
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      rt.input.NewFrame();
      rt.Step();
    }
  }
  // Steps until no swap runs; the frames it took, or -1.
  int RunSwap(int maxFrames = 120) {
    for (int i = 1; i <= maxFrames; ++i) {
      Step();
      if (!animation->swaping)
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
  engine::Vec2 Screen(int x, int y) const { return camera->WorldToScreen(Position(x, y)); }

  int Sounds(const std::string& name) const {
    const auto& played = rt.audio.Played();
    return static_cast<int>(std::count_if(played.begin(), played.end(),
                                          [&](const engine::PlayRecord& r) { return r.clip == name; }));
  }

  engine::Runtime rt;
  SessionAssistant* session = nullptr;
  FieldAssistant* field = nullptr;
  AnimationAssistant* animation = nullptr;
  engine::Camera* camera = nullptr;
  ControlAssistant* control = nullptr;
  std::shared_ptr<LevelProfile> profile;
};

inline bool Near(engine::Vec3 a, engine::Vec3 b, float eps = 1e-4f) {
  return std::abs(a.x - b.x) < eps && std::abs(a.y - b.y) < eps && std::abs(a.z - b.z) < eps;
}

} // namespace inputtest
