#include "content/ui/level_autostart.hpp"

#include "engine/runtime.hpp"
#include "game/board/field_assistant.hpp"
#include "game/level/field.hpp"
#include "game/session/session_assistant.hpp"
#include "game/ui/field_camera.hpp"
#include "game/ui/level_button.hpp"
#include "game/ui/ui_server.hpp"

namespace chipfall::content {

void LevelAutostart::OnStart() {
  engine::TheScene().Destroy(&Object());
  if (LevelButton* button = buttonNumber > 0 ? LevelButton::Find(buttonNumber) : nullptr) {
    button->LoadLevel();
    return;
  }
  if (!profile)
    return;
  LevelProfile::main = profile;
  Field field(profile->width, profile->height);
  field.chipCount = profile->chipCount;
  if (FieldAssistant* board = FieldAssistant::main.Get())
    board->CreateField(std::move(field));
  if (SessionAssistant* session = SessionAssistant::main.Get())
    session->StartSession(profile->target);
  if (FieldCamera* camera = FieldCamera::main.Get())
    camera->ShowField();
  if (UIServer* ui = UIServer::main.Get())
    ui->ShowPage("Field");
}

void StartLevelOnFirstFrame(const LevelProfile& profile, int buttonNumber) {
  auto* start = engine::TheScene().CreateObject("LevelAutostart")->AddComponent<LevelAutostart>();
  start->profile = std::make_shared<LevelProfile>(profile);
  start->profile->level = 0;
  start->buttonNumber = buttonNumber;
}

} // namespace chipfall::content
