/*
 * Makes a copy of the level profile current, hands a field of its size to the board builder and
 * starts the session, turning a standard exception on the way into the returned message.
 */
#include "app/level_start.hpp"

#include "app/scenario_input.hpp"
#include "game/board/field_assistant.hpp"
#include "game/session/session_assistant.hpp"

#include <memory>

namespace chipfall::app {

std::string StartLevelHeadless(const LevelProfile& profile) {
  LevelProfile::main = std::make_shared<LevelProfile>(profile);
  Field field(profile.width, profile.height);
  field.chipCount = profile.chipCount;
  std::string error;
  try {
    FieldAssistant::main->CreateField(std::move(field));
    if (SessionAssistant* session = SessionAssistant::main.Get())
      session->StartSession(profile.target);
  } catch (const std::exception& e) {
    error = std::string("building the board failed: ") + e.what();
  }
  // Reached after a failed build too, so the camera is added either way.
  AddRunnerCamera(profile.width, profile.height);
  return error;
}

} // namespace chipfall::app
