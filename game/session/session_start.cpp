// The start of a level and of its play: the one place that resets the activity, makes
// the play with its budget, and starts the level's routines.
#include "engine/runtime.hpp"
#include "game/audio/audio_assistant.hpp"
#include "game/board/field_assistant.hpp"
#include "game/goals/goal_registry.hpp"
#include "game/level/field.hpp"
#include "game/level/level_profile.hpp"
#include "game/session/session_assistant.hpp"
#include "game/ui/field_camera.hpp"
#include "game/ui/page_names.hpp"
#include "game/ui/play_seed.hpp"
#include "game/ui/ui_server.hpp"

namespace chipfall {

namespace {

// The targets a play of the level is judged by: the level's own goals, or the goal of
// sessionType alone where the level's first goal is another (or there is no level).
std::vector<const Goal*> TargetsFor(const LevelProfile* level, FieldTarget sessionType) {
  std::vector<const Goal*> targets = level ? GoalRegistry::TargetsOf(*level) : std::vector<const Goal*>{};
  if (targets.empty() || targets.front()->Target() != sessionType)
    targets = {&GoalRegistry::Of(sessionType)};
  return targets;
}

} // namespace

void SessionAssistant::StartLevel(const std::shared_ptr<LevelProfile>& level) {
  if (!level)
    return;
  LevelProfile::main = level;
  Field field(level->width, level->height);
  field.chipCount = level->chipCount;
  if (FieldAssistant* board = FieldAssistant::main.Get()) {
    SeedThePlay(board->World().random, board->World().log);
    board->CreateField(std::move(field));
  }
  StartSession(level->target);
  if (FieldCamera* camera = FieldCamera::main.Get())
    camera->ShowField();
  if (UIServer* ui = UIServer::main.Get())
    ui->ShowPage(pages::kField);
}

void SessionAssistant::NewPlay() {
  const std::shared_ptr<LevelProfile> level = LevelProfile::main;
  std::vector<const Goal*> targets = TargetsFor(level.get(), level ? level->target : FieldTarget::Score);
  const BudgetKind kind = targets.front()->Budget();
  // Without a chosen level there are no moves to play; the clock is set when play starts.
  play_ = Play(level, std::move(targets), Budget(kind, level ? level->moveCount : 0, timeLeft()));
}

void SessionAssistant::StartSession(FieldTarget sessionType) {
  // The previous level's routines, and anything they started here, end now.
  StopAllRoutines();
  if (AudioAssistant* audio = AudioAssistant::main.Get())
    audio->PlayMusic("Field");
  isPlaying = true;
  const std::shared_ptr<LevelProfile> level = LevelProfile::main;
  std::vector<const Goal*> targets = TargetsFor(level.get(), sessionType);
  const Goal& first = *targets.front();
  play_.Begin(PlayKey{}, level, std::move(targets), first.Budget(),
              level ? static_cast<float>(level->duraction) : 0.0f);

  // The goal routine of the level comes first; then, in this order, the hint, the
  // shuffle and the turn loop.
  StartRoutine(first.Judge(*this));
  StartRoutine(ShowingHintRoutine());
  StartRoutine(ShuffleRoutine());
  StartRoutine(FindingSolutionsRoutine());
}

void SessionAssistant::Answer(const PlayEvent& event) {
  switch (event.kind) {
  case PlayEventKind::SwapKept:
  case PlayEventKind::PowerupsCombined:
    SpendMoves(1);
    break;
  case PlayEventKind::PointsScored:
    play_.AddScore(PlayKey{}, event.value);
    break;
  case PlayEventKind::ChipTaken:
  case PlayEventKind::PowerupTaken:
  case PlayEventKind::BlockerTaken:
    if (!play_.Closing())
      play_.Take(PlayKey{}, event.kind, event.value);
    break;
  default:
    break;
  }
}

void SessionAssistant::SpendMoves(int32_t moves) {
  play_.budget(PlayKey{}).Spend(moves);
  Report(PlayEventKind::MovesSpent, moves);
}

} // namespace chipfall
