#pragma once

#include "content/templates/effect_templates.hpp"
#include "engine/runtime.hpp"
#include "game/board/content_assistant.hpp"
#include "game/session/session_assistant.hpp"

#include <gtest/gtest.h>

#include <string>

namespace effectstest {

using namespace chipfall;

// A runtime with a session and a catalogue holding the effect templates (or none).
struct World {
  explicit World(uint64_t seed = 5, bool templates = true) : rt(seed) {
    rt.log.SetEcho(false);
    session = rt.scene.CreateObject("Session")->AddComponent<SessionAssistant>();
    engine::SceneObject* catalogueObject = rt.scene.CreateObject("Content");
    catalogueObject->SetActive(false);
    catalogue = catalogueObject->AddComponent<ContentAssistant>();
    if (templates)
      content::RegisterEffectTemplates(*catalogue);
    catalogueObject->SetActive(true);
  }

  engine::SceneObject* Object(const std::string& name, engine::Vec3 position = {}) {
    engine::SceneObject* o = rt.scene.CreateObject(name);
    o->SetPosition(position);
    return o;
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i)
      rt.Step();
  }
  // Frames of the fixed step that cover this many seconds, and one more.
  static int FramesFor(float seconds) {
    return static_cast<int>(seconds / engine::Runtime::kFixedFrameTime) + 1;
  }

  engine::Runtime rt;
  SessionAssistant* session = nullptr;
  ContentAssistant* catalogue = nullptr;
};

// An effect gone after `frames` fixed frames went once its clip of `length` seconds had
// played, a few frames of hand-over later at most.
inline void ExpectGoneAfterItsClip(int frames, float length) {
  const float lived = static_cast<float>(frames) * engine::Runtime::kFixedFrameTime;
  EXPECT_GE(lived, length);
  EXPECT_LE(lived, length + 4.0f * engine::Runtime::kFixedFrameTime);
}

} // namespace effectstest
