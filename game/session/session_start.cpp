#include "game/audio/audio_assistant.hpp"
#include "game/level/level_profile.hpp"
#include "game/session/session_assistant.hpp"

namespace chipfall {

void SessionAssistant::StartSession(FieldTarget sessionType) {
  // The previous level's routines, and anything they started here, end now.
  StopAllRoutines();
  if (AudioAssistant* audio = AudioAssistant::main.Get())
    audio->PlayMusic("Field");
  isPlaying = true;
  timeLeft = LevelProfile::main ? static_cast<float>(LevelProfile::main->duraction) : 0.0f;
  score = 0;
  noMoveLeft = false;

  // The goal routine of the level comes first.
  switch (sessionType) {
  case FieldTarget::Score:
    StartRoutine(ScoreSession());
    break;
  case FieldTarget::Timer:
    StartRoutine(TimerSession());
    break;
  case FieldTarget::Jelly:
    StartRoutine(JellySession());
    break;
  }

  // Then, in this order, the hint, the shuffle and the turn loop.
  StartRoutine(ShowingHintRoutine());
  StartRoutine(ShuffleRoutine());
  StartRoutine(FindingSolutionsRoutine());
}

} // namespace chipfall
