#include "app/play_scene.hpp"

#include "content/art/art_library.hpp"
#include "content/scene_builder.hpp"
#include "content/sound/sound_library.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/ui/event_system.hpp"
#include "engine/runtime.hpp"
#include "game/board/field_assistant.hpp"
#include "game/input/animation_assistant.hpp"
#include "game/input/control_assistant.hpp"
#include "game/session/session_assistant.hpp"

#include <algorithm>
#include <exception>
#include <memory>

namespace chipfall::app {

namespace {

// The board view: the whole board fits the screen, as the field camera frames it.
float BoardViewSize(int width, int height) {
  const engine::Input& input = engine::TheInput();
  const float a = width * 0.37f * input.ScreenHeight() / std::max(1, input.ScreenWidth());
  const float b = height * 0.45f;
  return std::max(a, b);
}

void AddBackdrop(engine::Camera& camera) {
  engine::SceneObject* bg = engine::TheScene().CreateObject("Background");
  auto* sr = bg->AddComponent<engine::SpriteRenderer>(content::ArtLibrary::Get().Sprite("Background"));
  sr->sortingLayer = engine::kLayerBackground;
  // Cover the whole view at any aspect.
  const engine::Vec2 view = camera.ViewSize();
  const engine::Vec2 size = sr->sprite->WorldSize();
  const float s = std::max(view.x / size.x, view.y / size.y) * 1.02f;
  bg->SetPosition({camera.Object().Position().x, camera.Object().Position().y, 0.0f});
  bg->SetLocalScale({s, s, 1.0f});
}

} // namespace

bool BuildPlayScene(const LevelProfile& profile) {
  engine::Scene& scene = engine::TheScene();
  content::SceneOptions options;
  options.sounds = content::SoundLibrary::Get().MakeAudioLibrary();
  content::BuildScene(options);

  engine::SceneObject* cameraObject = scene.CreateObject("Main Camera");
  cameraObject->SetPosition({0.0f, 0.0f, -10.0f});
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  camera->orthographicSize = BoardViewSize(profile.width, profile.height);
  camera->backgroundColor = {0.09f, 0.07f, 0.2f, 1.0f};
  AddBackdrop(*camera);

  if (!engine::EventSystem::main)
    scene.CreateObject("EventSystem")->AddComponent<engine::EventSystem>();
  if (!AnimationAssistant::main)
    scene.CreateObject("AnimationAssistant")->AddComponent<AnimationAssistant>();
  if (!ControlAssistant::main)
    cameraObject->AddComponent<ControlAssistant>()->controlCamera = camera;

  // The level start: the profile becomes the current one and a field of its size and
  // colour count goes to the board builder; then the session starts.
  LevelProfile::main = std::make_shared<LevelProfile>(profile);
  Field field(profile.width, profile.height);
  field.chipCount = profile.chipCount;
  try {
    FieldAssistant::main->CreateField(std::move(field));
    if (SessionAssistant::main)
      SessionAssistant::main->StartSession(profile.target);
  } catch (const std::exception& e) {
    engine::TheLog().Error(std::string("building the board failed: ") + e.what());
    return false;
  }
  return true;
}

} // namespace chipfall::app
