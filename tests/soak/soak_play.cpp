#include "tests/soak/soak_play.hpp"

#include "app/scenario_input.hpp"
#include "content/scene_builder.hpp"
#include "engine/core/log.hpp"
#include "engine/runtime.hpp"
#include "game/board/chip.hpp"
#include "game/board/field_assistant.hpp"
#include "game/board/slot.hpp"
#include "game/board/slot_for_chip.hpp"
#include "game/board/slot_gravity.hpp"
#include "game/level/side.hpp"
#include "game/level/utils.hpp"
#include "game/match/move.hpp"
#include "game/session/session_assistant.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <set>

namespace chipfall::soak {

namespace {

// Frames the board must stay at rest before it counts as resting: the goal routines and
// the combination effects act on the first still frames, so give them those.
constexpr int kRestFrames = 20;
// How long a board without a move rests before the next swap: longer than the shuffle's
// delay (SessionAssistant::shuffleDelay), so that the shuffle gets its turn.
constexpr int kNoMoveRestFrames = 120;
// A chip rests in its cell when it is this close to the cell's centre.
constexpr float kRestTolerance = 1e-3f;

std::string At(long frame) { return "frame " + std::to_string(frame) + ": "; }

std::string Cell(const Slot& slot) {
  return "cell (" + std::to_string(slot.x) + "," + std::to_string(slot.y) + ")";
}

// The colours chips of this level may have: the refills' 0..chipCount-1, and whatever
// the colour groups above chipCount were dealt when the board was built (the colours no
// refill brings).
std::set<int> LevelColours(const engine::Scene& scene, int chipCount) {
  std::set<int> colours;
  for (int id = 0; id < chipCount; ++id)
    colours.insert(id);
  for (const Chip* chip : scene.FindObjectsOfType<Chip>())
    colours.insert(chip->id);
  return colours;
}

// A resting board gives gravity nothing to do: each cell's reaction, run now, hands no
// chip on. Cells sleep between changes around them, so a change that failed to wake one
// shows here as a chip that should have fallen or slid.
void CheckGravityRests(const engine::Scene& scene, long frame, std::vector<std::string>& faults) {
  for (SlotGravity* gravity : scene.FindObjectsOfType<SlotGravity>()) {
    const SlotForChip* holder = gravity->slotForChip.Get();
    const Chip* before = holder ? holder->GetChip() : nullptr;
    const bool awake = gravity->Awake();
    gravity->GravityReaction();
    if (before && holder->GetChip() != before)
      if (const Slot* slot = gravity->slot.Get())
        faults.push_back(At(frame) + Cell(*slot) + ": gravity hands on the " + before->chipType +
                         " of a resting board (the cell was " + (awake ? "awake" : "asleep") + ")");
  }
}

// The rules of a resting board: every chip belongs to a cell that holds it, sits at the
// cell's centre and has one of the level's colours, and gravity has nothing to do.
void CheckRestingBoard(const engine::Scene& scene, const std::set<int>& colours, long frame,
                       std::vector<std::string>& faults) {
  CheckGravityRests(scene, frame, faults);
  for (Chip* chip : scene.FindObjectsOfType<Chip>()) {
    const SlotForChip* holder = chip->parentSlot.Get();
    if (!holder) {
      faults.push_back(At(frame) + "a " + chip->chipType + " rests in no cell");
      continue;
    }
    const Slot* slot = holder->slot.Get();
    const std::string where = slot ? Cell(*slot) : std::string("a cell without its slot");
    if (holder->chip.Get() != chip)
      faults.push_back(At(frame) + where + ": its holder does not point back at its " + chip->chipType);
    const engine::Vec3 at = chip->Object().Position();
    const engine::Vec3 centre = holder->Object().Position();
    if (std::abs(at.x - centre.x) > kRestTolerance || std::abs(at.y - centre.y) > kRestTolerance)
      faults.push_back(At(frame) + where + ": the " + chip->chipType + " rests off the cell's centre");
    if (!colours.contains(chip->id))
      faults.push_back(At(frame) + where + ": the " + chip->chipType + "'s colour " +
                       std::to_string(chip->id) + " is not one of the level's");
  }
}

constexpr Side kSides[] = {Side::Top, Side::Bottom, Side::Right, Side::Left};

struct SoakSwap {
  Chip* chip = nullptr;
  Side side = Side::Null;
};

// A random chip towards a random side: most such swaps slide back, which is a path of
// its own worth soaking.
SoakSwap AnySwap(const FieldAssistant& field, std::mt19937& pick) {
  std::vector<Chip*> chips;
  for (int x = 0; x < field.slots.Width(); ++x)
    for (int y = 0; y < field.slots.Height(); ++y)
      if (const Slot* slot = field.GetSlot(x, y))
        if (Chip* chip = slot->GetChip())
          chips.push_back(chip);
  if (chips.empty())
    return {};
  return {chips[std::uniform_int_distribution<size_t>(0, chips.size() - 1)(pick)],
          kSides[std::uniform_int_distribution<int>(0, 3)(pick)]};
}

// Half the time any swap, half the time one that makes a line, so that a play spends
// its moves and ends well within the cap while still trying many swaps that fail. On a
// board without a move the player waits past the shuffle's delay first: swaps that keep
// the board busy would put the shuffle off for good.
SoakSwap NextSwap(const FieldAssistant& field, std::mt19937& pick, int restFrames) {
  const std::vector<Move> moves = match::FindMoves();
  if (moves.empty() && restFrames < kNoMoveRestFrames)
    return {};
  if (!moves.empty() && std::uniform_int_distribution<int>(0, 1)(pick) == 0) {
    const Move& move = moves[std::uniform_int_distribution<size_t>(0, moves.size() - 1)(pick)];
    const Slot* from = field.GetSlot(move.fromX, move.fromY);
    for (Side side : kSides)
      if (Utils::SideOffsetX(side) == move.toX - move.fromX &&
          Utils::SideOffsetY(side) == move.toY - move.fromY)
        return {from ? from->GetChip() : nullptr, side};
  }
  return AnySwap(field, pick);
}

} // namespace

SoakOutcome PlaySoak(const LevelProfile& level, unsigned seed, long frameCap) {
  SoakOutcome out;
  engine::Runtime runtime(seed);
  runtime.log.SetEcho(false);
  engine::LogCapture log(runtime.log);
  content::BuildScene(runtime.scene);

  // The level starts as the runner starts it.
  LevelProfile::main = std::make_shared<LevelProfile>(level);
  Field field(level.width, level.height);
  field.chipCount = level.chipCount;
  try {
    FieldAssistant::main->CreateField(std::move(field));
    SessionAssistant::main->StartSession(level.target);
  } catch (const std::exception& e) {
    out.faults.push_back(std::string("building the board failed: ") + e.what());
    LevelProfile::main.reset();
    return out;
  }
  app::AddRunnerCamera(level.width, level.height);

  const std::set<int> colours = LevelColours(runtime.scene, level.chipCount);
  std::mt19937 pick(seed);
  int rest = 0;
  for (; out.frames < frameCap; ++out.frames) {
    SessionAssistant* session = SessionAssistant::main.Get();
    // A shuffle pauses play too; a level has ended once its board is gone as well.
    if (!session->isPlaying && runtime.scene.FindObjectsOfType<Slot>().empty()) {
      out.ended = true;
      break;
    }
    // The player turns down the offer of more moves or time.
    if (session->wait)
      session->Continue();
    rest = session->CanIWait() ? rest + 1 : 0;
    if (rest >= kRestFrames && FieldAssistant::main.Get()) {
      if (rest == kRestFrames)
        CheckRestingBoard(runtime.scene, colours, out.frames, out.faults);
      if (const auto [chip, side] = NextSwap(*FieldAssistant::main.Get(), pick, rest); chip) {
        const Slot& slot = *chip->parentSlot->slot.Get();
        out.swaps.push_back(std::to_string(slot.x) + "," + std::to_string(slot.y) + "," +
                            std::string(SideName(side)) + "@" + std::to_string(out.frames));
        chip->Swap(side);
        rest = 0;
      }
    }
    runtime.input.NewFrame();
    runtime.Step(engine::Runtime::kFixedFrameTime);
  }

  if (!out.ended)
    out.faults.push_back("the play did not end within " + std::to_string(frameCap) + " frames (animate " +
                         std::to_string(SessionAssistant::main->animate()) + ", matching " +
                         std::to_string(SessionAssistant::main->matching()) + ", gravity " +
                         std::to_string(SessionAssistant::main->gravity()) + ", time scale " +
                         std::to_string(runtime.time.timeScale) + ")");
  for (const engine::LogEntry& entry : log.Entries())
    if (entry.level == engine::LogLevel::Error)
      out.faults.push_back("error in the log: " + entry.text);
  LevelProfile::main.reset();
  return out;
}

} // namespace chipfall::soak
