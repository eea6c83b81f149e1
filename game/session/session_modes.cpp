// The goal routines and the end of a level: the burn of the moves left, the win and
// lose pages, the offers' buttons, and what the goals ask of the session.
#include "engine/runtime.hpp"
#include "game/audio/audio_assistant.hpp"
#include "game/board/chip.hpp"
#include "game/board/field_assistant.hpp"
#include "game/chips/chip_kinds.hpp"
#include "game/goals/goal_registry.hpp"
#include "game/goals/goal_timing.hpp"
#include "game/level/level_profile.hpp"
#include "game/level/utils.hpp"
#include "game/session/session_assistant.hpp"
#include "game/ui/field_camera.hpp"
#include "game/ui/page_names.hpp"
#include "game/ui/ui_server.hpp"

#include <algorithm>
#include <cmath>
#include <string>

namespace chipfall {

namespace {

constexpr int32_t kExtraMoves = 5;
constexpr float kExtraTime = 15.0f;
constexpr int kBurnRound = 6;
constexpr float kBurnPause = 0.1f;
constexpr float kBurnRoundPause = 0.5f;
constexpr float kCollapsePause = 0.1f;
constexpr float kCollapseQuietSeconds = 0.1f;

void ShowPage(const char* name) {
  if (UIServer* ui = UIServer::main.Get())
    ui->ShowPage(name);
}

void PlayMusic(const std::string& track) {
  if (AudioAssistant* audio = AudioAssistant::main.Get())
    audio->PlayMusic(track);
}

// One step of the clock. Subtracting a float tenth again and again drifts (60 s came to
// 0.0003 after 600 steps, so the level ran a step too long); a time that lies on a
// tenth stays exactly on it.
float NextClock(float timeLeft) {
  const float next = timeLeft - goal_timing::kClockStep;
  const float tenths = std::round(next * 10.0f);
  return std::fabs(next * 10.0f - tenths) < 0.01f ? tenths / 10.0f : next;
}

template <class Kind> void CollectPowerups(const engine::Scene& scene, std::vector<engine::Ref<Chip>>& out) {
  for (Kind* kind : scene.FindObjectsOfType<Kind>())
    if (Chip* chip = kind->chip.Get(); chip && !chip->destroing)
      out.emplace_back(chip);
}

} // namespace

engine::Routine SessionAssistant::ScoreSession() { return GoalRegistry::Of(FieldTarget::Score).Judge(*this); }
engine::Routine SessionAssistant::TimerSession() { return GoalRegistry::Of(FieldTarget::Timer).Judge(*this); }
engine::Routine SessionAssistant::JellySession() { return GoalRegistry::Of(FieldTarget::Jelly).Judge(*this); }

engine::Routine SessionAssistant::BurnLastMovesToPowerups() {
  play_.MarkClosing(PlayKey{});
  co_await CollapseAllPowerups();
  // Each burnt move takes one to four seconds, so a level with hundreds of moves left
  // would end only after many minutes: the moves past the last burnt one score at once.
  if (const int32_t rest = movesCount() - burnLimit; rest > 0) {
    SpendMoves(rest);
    Report(PlayEventKind::PointsScored, rest * pointsPerUnburntMove);
  }
  while (movesCount() > 0) {
    const int n = std::min<int>(movesCount(), kBurnRound);
    for (int i = 0; i < n; ++i) {
      SpendMoves(1);
      if (FieldAssistant* board = FieldAssistant::main.Get())
        board->AddPowerup(World().random.Range(0, 2) == 0 ? Powerup::SimpleBomb : Powerup::CrossBomb);
      co_await engine::Seconds{kBurnPause};
    }
    co_await engine::Seconds{kBurnRoundPause};
    co_await CollapseAllPowerups();
  }
}

engine::Routine SessionAssistant::CollapseAllPowerups() {
  play_.MarkClosing(PlayKey{});
  while (!CanIWait())
    co_await engine::NextFrame{};
  std::vector<engine::Ref<Chip>> powerups = FindPowerups();
  while (!powerups.empty()) {
    MatchingCounter();
    // One of all but the last; the last one only when it is alone (Range(0, 0) is 0).
    const int count = static_cast<int>(powerups.size());
    const int i = World().random.Range(0, count - 1);
    if (Chip* chip = powerups[static_cast<size_t>(i)].Get())
      chip->DestroyChip();
    while (!CanIWait())
      co_await engine::NextFrame{};
    co_await engine::Seconds{kCollapsePause};
    powerups = FindPowerups();
  }
  co_await Utils::WaitFor(
      World().time, [this]() { return CanIWait(); }, kCollapseQuietSeconds);
}

std::vector<engine::Ref<Chip>> SessionAssistant::FindPowerups() const {
  std::vector<engine::Ref<Chip>> out;
  CollectPowerups<ColorBomb>(World().scene, out);
  CollectPowerups<CrossBomb>(World().scene, out);
  CollectPowerups<SimpleBomb>(World().scene, out);
  return out;
}

void SessionAssistant::ShowWinPopup() {
  AudioAssistant::Shot("YouWin");
  PlayMusic("Menu");
  isPlaying = false;
  play_.MarkEnded(PlayKey{});
  Report(PlayEventKind::LevelWon);
  const int32_t n = LevelProfile::main ? LevelProfile::main->level : 0;
  engine::KeyValueStore& store = World().store;
  const std::string best = "Best_Score_" + std::to_string(n);
  newBest = store.GetInt(best) < score();
  // A best score and a completed level keep the larger of two games' values.
  if (newBest)
    store.RaiseInt(best, score());
  store.RaiseInt("Complete_" + std::to_string(n), 1);
  if (FieldCamera* camera = FieldCamera::main.Get())
    camera->HideField();
  ShowPage(pages::kYouWin);
}

void SessionAssistant::ShowLosePopup() {
  AudioAssistant::Shot("YouLose");
  PlayMusic("Menu");
  isPlaying = false;
  play_.MarkEnded(PlayKey{});
  Report(PlayEventKind::LevelLost);
  if (FieldCamera* camera = FieldCamera::main.Get())
    camera->HideField();
  ShowPage(pages::kYouLose);
}

void SessionAssistant::AddExtraMoves() {
  if (!isPlaying)
    return;
  play_.budget(PlayKey{}).Grant(kExtraMoves);
  Report(PlayEventKind::MovesGranted, kExtraMoves);
  ShowPage(pages::kField);
  wait = false;
}

void SessionAssistant::AddExtraTime() {
  if (!isPlaying)
    return;
  play_.budget(PlayKey{}).GrantSeconds(kExtraTime);
  Report(PlayEventKind::TimeGranted, static_cast<int32_t>(kExtraTime));
  ShowPage(pages::kField);
  wait = false;
}

void SessionAssistant::RefundMove() {
  play_.budget(PlayKey{}).Refund(1);
  Report(PlayEventKind::MoveRefunded, 1);
}

void SessionAssistant::Continue() {
  ShowPage(pages::kField);
  wait = false;
}

namespace {

engine::Routine QuitRoutine(SessionAssistant* session) {
  session->isPlaying = false;
  // The list is there at once, and takes a press, while the board moves away behind it.
  ShowPage(pages::kLevelList);
  PlayMusic("Menu");
  co_await session->HideFieldAndWait();
  session->RemoveBoard();
}

} // namespace

void SessionAssistant::Quit() {
  StopAllRoutines();
  // Runs on this component, so starting a level meanwhile stops it too.
  StartRoutine(QuitRoutine(this));
}

const engine::Time& SessionAssistant::Clock() const { return World().time; }

const engine::Scene& SessionAssistant::Board() const { return World().scene; }

void SessionAssistant::StepClock() {
  Budget& budget = play_.budget(PlayKey{});
  budget.SetSeconds(NextClock(budget.Seconds()));
}

void SessionAssistant::OfferMore() {
  ShowPage(play_.budget().Kind() == BudgetKind::Time ? pages::kNoMoreTime : pages::kNoMoreMoves);
  wait = true;
}

// The camera's hide move, run on the camera itself (it reads the camera every frame),
// and waited for. Without a field camera there is nothing to wait for.
engine::Routine SessionAssistant::HideFieldAndWait() {
  FieldCamera* camera = FieldCamera::main.Get();
  if (!camera)
    co_return;
  const engine::RoutineRef move = camera->HideField();
  co_await move;
}

void SessionAssistant::RemoveBoard() {
  if (FieldAssistant* board = FieldAssistant::main.Get())
    board->RemoveField();
}

} // namespace chipfall
