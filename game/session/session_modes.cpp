#include "engine/runtime.hpp"
#include "game/audio/audio_assistant.hpp"
#include "game/board/chip.hpp"
#include "game/board/field_assistant.hpp"
#include "game/board/jelly.hpp"
#include "game/board/slot.hpp"
#include "game/board/slot_for_chip.hpp"
#include "game/chips/chip_kinds.hpp"
#include "game/level/level_profile.hpp"
#include "game/level/utils.hpp"
#include "game/session/session_assistant.hpp"
#include "game/ui/field_camera.hpp"
#include "game/ui/ui_server.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace chipfall {

namespace {

// How long the board must have been quiet before a goal is judged.
constexpr float kGoalQuietSeconds = 1.0f;
// The Timer level's clock step, scaled seconds.
constexpr float kTimerStep = 0.1f;
// How often a routine holding on an offer page looks at the wait flag again.
constexpr float kHoldPoll = 0.5f;
constexpr int32_t kExtraMoves = 5;
constexpr float kExtraTime = 15.0f;
constexpr int kBurnRound = 6;
constexpr float kBurnPause = 0.1f;
constexpr float kBurnRoundPause = 0.5f;
constexpr float kCollapsePause = 0.1f;
constexpr float kCollapseQuietSeconds = 0.1f;

void ShowPage(const std::string& name) {
  if (UIServer* ui = UIServer::main.Get())
    ui->ShowPage(name);
}

void PlayMusic(const std::string& track) {
  if (AudioAssistant* audio = AudioAssistant::main.Get())
    audio->PlayMusic(track);
}

void RemoveBoard() {
  if (FieldAssistant* board = FieldAssistant::main.Get())
    board->RemoveField();
}

// One step of the clock. Subtracting a float tenth again and again drifts (60 s came to
// 0.0003 after 600 steps, so the level ran a step too long); a time that lies on a
// tenth stays exactly on it.
float StepClock(float timeLeft) {
  const float next = timeLeft - kTimerStep;
  const float tenths = std::round(next * 10.0f);
  return std::fabs(next * 10.0f - tenths) < 0.01f ? tenths / 10.0f : next;
}

bool JellyLeft(const engine::Scene& scene) { return scene.FindObjectOfType<Jelly>() != nullptr; }

// The camera's hide move, run on the camera itself (it reads the camera every frame),
// and waited for. Without a field camera there is nothing to wait for.
engine::Routine HideFieldAndWait() {
  FieldCamera* camera = FieldCamera::main.Get();
  if (!camera)
    co_return;
  const engine::RoutineRef move = camera->StartRoutine(camera->HideFieldRoutine());
  co_await move;
}

template <class Kind> void CollectPowerups(const engine::Scene& scene, std::vector<engine::Ref<Chip>>& out) {
  for (Kind* kind : scene.FindObjectsOfType<Kind>())
    if (Chip* chip = kind->chip.Get(); chip && !chip->destroing)
      out.emplace_back(chip);
}

} // namespace

engine::Routine SessionAssistant::ScoreSession() {
  // The level being played, held for the whole routine.
  const std::shared_ptr<LevelProfile> level = LevelProfile::main;
  if (!level)
    co_return;
  const auto quiet = [this]() { return CanIWait(); };

  while (movesCount > 0 && score < level->thirdStarScore && !noMoveLeft) {
    co_await Utils::WaitFor(World().time, quiet, kGoalQuietSeconds);
    if (movesCount <= 0 && score < level->firstStarScore && !noMoveLeft) {
      ShowPage("NoMoreMoves");
      wait = true;
      while (wait)
        co_await engine::Seconds{kHoldPoll};
    }
  }

  // Power-ups still on the board are set off before the score is judged.
  co_await BurnLastMovesToPowerups();
  if (score < level->firstStarScore) {
    co_await HideFieldAndWait();
    RemoveBoard();
    ShowLosePopup();
  } else {
    co_await Utils::WaitFor(World().time, quiet, kGoalQuietSeconds);
    co_await HideFieldAndWait();
    ShowWinPopup();
    RemoveBoard();
  }
}

engine::Routine SessionAssistant::TimerSession() {
  const std::shared_ptr<LevelProfile> level = LevelProfile::main;
  if (!level)
    co_return;
  const auto quiet = [this]() { return CanIWait(); };

  // The clock runs whether or not the board is busy; scaled time, so a pause stops it.
  while (timeLeft > 0.0f && !noMoveLeft) {
    timeLeft = StepClock(timeLeft);
    co_await engine::Seconds{kTimerStep};
    if (timeLeft <= 0.0f && score < level->firstStarScore && !noMoveLeft) {
      // A cascade still running may yet reach the score.
      co_await Utils::WaitFor(World().time, quiet, kGoalQuietSeconds);
      if (score < level->firstStarScore) {
        ShowPage("NoMoreTime");
        wait = true;
        while (wait)
          co_await engine::Seconds{kHoldPoll};
      }
    }
  }

  if (score < level->firstStarScore) {
    co_await HideFieldAndWait();
    ShowLosePopup();
    RemoveBoard();
  } else {
    co_await Utils::WaitFor(World().time, quiet, kGoalQuietSeconds);
    co_await CollapseAllPowerups();
    co_await Utils::WaitFor(World().time, quiet, kGoalQuietSeconds);
    co_await HideFieldAndWait();
    ShowWinPopup();
    RemoveBoard();
  }
}

engine::Routine SessionAssistant::JellySession() {
  const auto quiet = [this]() { return CanIWait(); };

  while (movesCount > 0 && JellyLeft(World().scene) && !noMoveLeft) {
    co_await Utils::WaitFor(World().time, quiet, kGoalQuietSeconds);
    if (movesCount <= 0 && JellyLeft(World().scene) && !noMoveLeft) {
      ShowPage("NoMoreMoves");
      wait = true;
      while (wait)
        co_await engine::Seconds{kHoldPoll};
    }
  }

  co_await Utils::WaitFor(World().time, quiet, kGoalQuietSeconds);
  if (JellyLeft(World().scene)) {
    co_await HideFieldAndWait();
    ShowLosePopup();
    RemoveBoard();
  } else {
    co_await BurnLastMovesToPowerups();
    co_await Utils::WaitFor(World().time, quiet, kGoalQuietSeconds);
    co_await HideFieldAndWait();
    ShowWinPopup();
    RemoveBoard();
  }
}

engine::Routine SessionAssistant::BurnLastMovesToPowerups() {
  co_await CollapseAllPowerups();
  while (movesCount > 0) {
    const int n = std::min<int>(movesCount, kBurnRound);
    for (int i = 0; i < n; ++i) {
      movesCount -= 1;
      if (FieldAssistant* board = FieldAssistant::main.Get())
        board->AddPowerup(World().random.Range(0, 2) == 0 ? Powerup::SimpleBomb : Powerup::CrossBomb);
      co_await engine::Seconds{kBurnPause};
    }
    co_await engine::Seconds{kBurnRoundPause};
    co_await CollapseAllPowerups();
  }
}

engine::Routine SessionAssistant::CollapseAllPowerups() {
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
  const int32_t n = LevelProfile::main ? LevelProfile::main->level : 0;
  engine::KeyValueStore& store = World().store;
  const std::string best = "Best_Score_" + std::to_string(n);
  newBest = store.GetInt(best) < score;
  if (newBest)
    store.SetInt(best, score);
  store.SetInt("Complete_" + std::to_string(n), 1);
  if (FieldCamera* camera = FieldCamera::main.Get())
    camera->HideField();
  ShowPage("YouWin");
}

void SessionAssistant::ShowLosePopup() {
  AudioAssistant::Shot("YouLose");
  PlayMusic("Menu");
  isPlaying = false;
  if (FieldCamera* camera = FieldCamera::main.Get())
    camera->HideField();
  ShowPage("YouLose");
}

void SessionAssistant::AddExtraMoves() {
  if (!isPlaying)
    return;
  movesCount += kExtraMoves;
  ShowPage("Field");
  wait = false;
}

void SessionAssistant::AddExtraTime() {
  if (!isPlaying)
    return;
  timeLeft += kExtraTime;
  ShowPage("Field");
  wait = false;
}

void SessionAssistant::Continue() {
  ShowPage("Field");
  wait = false;
}

namespace {

engine::Routine QuitRoutine(SessionAssistant* session) {
  session->isPlaying = false;
  if (UIServer* ui = UIServer::main.Get())
    ui->HideAll();
  co_await HideFieldAndWait();
  RemoveBoard();
  ShowPage("LevelList");
  PlayMusic("Menu");
}

} // namespace

void SessionAssistant::Quit() {
  StopAllRoutines();
  // Runs on this component, so starting a level meanwhile stops it too.
  StartRoutine(QuitRoutine(this));
}

} // namespace chipfall
