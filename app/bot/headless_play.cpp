#include "app/bot/headless_play.hpp"

#include "app/bot/resting_board.hpp"
#include "app/scenario.hpp"
#include "engine/core/log.hpp"
#include "engine/runtime.hpp"
#include "game/board/chip.hpp"
#include "game/board/field_assistant.hpp"
#include "game/board/slot.hpp"
#include "game/board/slot_for_chip.hpp"
#include "game/board/slot_gravity.hpp"
#include "game/goals/goal_registry.hpp"
#include "game/input/animation_assistant.hpp"
#include "game/level/utils.hpp"
#include "game/match/move.hpp"
#include "game/session/session_assistant.hpp"

#include <algorithm>
#include <set>

namespace chipfall::app {

namespace {

// A board at rest this long without a move has been left stuck: the shuffle comes after
// one second.
constexpr int kStuckFrames = 600;
// Counters held this long without a frame at rest are taken to be left up: the longest
// chain of blasts rests now and then between its power-ups.
constexpr long kBusyFrames = 1800;

std::string Counters(const SessionAssistant& session) {
  return "animate " + std::to_string(session.animate()) + ", matching " + std::to_string(session.matching()) +
         ", gravity " + std::to_string(session.gravity());
}

// Which targets have been met so far, and the budget left at the first frame all of
// them are met at once. Once both are known nothing more is asked.
void LookAtTheTargets(const SessionAssistant& session, const engine::Scene& scene, PlayOutcome& out) {
  const Play& play = session.play();
  const std::vector<const Goal*>& targets = play.Targets();
  if (out.targetsMet.size() != targets.size())
    out.targetsMet.assign(targets.size(), false);
  if (out.leftAtGoal &&
      std::find(out.targetsMet.begin(), out.targetsMet.end(), false) == out.targetsMet.end())
    return;
  bool all = true;
  for (size_t i = 0; i < targets.size(); ++i) {
    const bool passed = targets[i]->Passed(play, scene);
    all = all && passed;
    if (passed)
      out.targetsMet[i] = true;
  }
  if (out.leftAtGoal || !all)
    return;
  const Budget& budget = play.budget();
  out.leftAtGoal = budget.Kind() == BudgetKind::Time ? static_cast<double>(budget.Seconds()) : budget.Moves();
}

std::string SwapText(const Chip& chip, Side side, long frame) {
  const Slot& slot = *chip.parentSlot->slot.Get();
  return std::to_string(slot.x) + "," + std::to_string(slot.y) + "," + std::string(SideName(side)) + "@" +
         std::to_string(frame);
}

} // namespace

std::vector<Move> LookForMoves() {
  std::vector<std::pair<SlotGravity*, bool>> sleep;
  if (const FieldAssistant* field = FieldAssistant::main.Get())
    for (int x = 0; x < field->slots.Width(); ++x)
      for (int y = 0; y < field->slots.Height(); ++y)
        if (const Slot* slot = field->GetSlot(x, y))
          if (SlotGravity* gravity = slot->slotGravity.Get())
            sleep.emplace_back(gravity, gravity->Awake());
  std::vector<Move> moves = match::FindMoves();
  for (const auto& [gravity, awake] : sleep)
    gravity->RestoreAwake(awake);
  return moves;
}

PlannedSwap MoveSwap(const FieldAssistant& field, const Move& move) {
  const Slot* from = field.GetSlot(move.fromX, move.fromY);
  Chip* chip = from ? from->GetChip() : nullptr;
  for (Side side : Utils::straightSides)
    if (Utils::SideOffsetX(side) == move.toX - move.fromX &&
        Utils::SideOffsetY(side) == move.toY - move.fromY)
      return {chip, side};
  return {};
}

PlayOutcome PlayHeadless(const LevelProfile& level, uint64_t seed, Player& player, long frameCap) {
  PlayOutcome out;
  engine::Runtime runtime(seed);
  runtime.log.SetEcho(false);
  engine::LogCapture log(runtime.log);
  StartRunnerLevel(runtime, level);
  // A board that could not be built is no play at all.
  for (const engine::LogEntry& entry : log.Entries())
    if (entry.level == engine::LogLevel::Error) {
      out.faults.push_back("error in the log: " + entry.text);
      LevelProfile::main.reset();
      return out;
    }

  const std::set<int> colours = LevelColours(runtime.scene, level.chipCount);
  int rest = 0;
  long busy = 0;
  for (; out.frames < frameCap; ++out.frames) {
    SessionAssistant* session = SessionAssistant::main.Get();
    // A shuffle pauses play too; a level has ended once its board is gone as well.
    if (!session->isPlaying && runtime.scene.FindObjectsOfType<Slot>().empty()) {
      out.ended = true;
      break;
    }
    LookAtTheTargets(*session, runtime.scene, out);
    // The player turns down the offer of more moves or time.
    if (session->wait)
      session->Continue();
    const bool quiet = session->CanIWait();
    rest = quiet ? rest + 1 : 0;
    busy = quiet ? 0 : busy + 1;
    if (busy > kBusyFrames) {
      out.faults.push_back("frame " + std::to_string(out.frames) + ": the board has not rested for " +
                           std::to_string(kBusyFrames) + " frames (" + Counters(*session) + ")");
      break;
    }
    if (rest >= kRestFrames && FieldAssistant::main.Get()) {
      if (rest == kRestFrames)
        CheckRestingBoard(runtime.scene, colours, out.frames, out.faults);
      if (rest > kStuckFrames && session->isPlaying && LookForMoves().empty()) {
        out.faults.push_back("frame " + std::to_string(out.frames) + ": the board has rested " +
                             std::to_string(kStuckFrames) + " frames without a move");
        break;
      }
      if (const auto [chip, side] = player.Choose(*FieldAssistant::main.Get(), rest); chip) {
        out.swaps.push_back(SwapText(*chip, side, out.frames));
        AnimationAssistant::RequestSwap(*chip, side);
        rest = 0;
      }
    }
    runtime.input.NewFrame();
    runtime.Step(engine::Runtime::kFixedFrameTime);
  }

  const SessionAssistant& session = *SessionAssistant::main.Get();
  out.score = session.score();
  out.movesCount = session.movesCount();
  out.timeLeft = session.timeLeft();
  out.eventCount = session.eventCount;
  // The win page stores the level as complete; the runtime's store lives in memory.
  out.won = out.ended && runtime.store.GetInt("Complete_" + std::to_string(level.level)) == 1;
  if (!out.ended && out.frames >= frameCap)
    out.faults.push_back("the play did not end within " + std::to_string(frameCap) + " frames (" +
                         Counters(session) + ", time scale " + std::to_string(runtime.time.timeScale) + ")");
  for (const engine::LogEntry& entry : log.Entries())
    if (entry.level == engine::LogLevel::Error)
      out.faults.push_back("error in the log: " + entry.text);
  LevelProfile::main.reset();
  return out;
}

std::string ReplayCommand(const std::string& levelFile, uint64_t seed, const PlayOutcome& outcome) {
  std::string command = "chipfall run " + levelFile + " --seed " + std::to_string(seed) +
                        " --give-up --frames " + std::to_string(outcome.frames);
  for (const std::string& swap : outcome.swaps)
    command += " --swap " + swap;
  return command;
}

} // namespace chipfall::app
