#include "engine/runtime.hpp"
#include "game/board/activity.hpp"
#include "game/board/chip.hpp"
#include "game/board/chip_animator.hpp"
#include "game/board/field_assistant.hpp"
#include "game/board/slot.hpp"
#include "game/board/slot_for_chip.hpp"
#include "game/level/utils.hpp"
#include "game/match/recolour.hpp"
#include "game/session/session_assistant.hpp"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace chipfall {

namespace {

// Each cell with its world position when the shuffle started.
using CellPositions = std::vector<std::pair<engine::Ref<Slot>, engine::Vec3>>;

// Flies every cell, chip and all, into the board's centre (the world origin) or back
// out to where it started, in about a third of a second. Cells gone meanwhile are
// skipped.
engine::Routine Fly(const engine::Time& time, CellPositions cells, bool gather) {
  float t = 0.0f;
  do {
    t += time.deltaTime * 3.0f;
    const float k = std::clamp(t, 0.0f, 1.0f);
    for (const auto& [cell, home] : cells)
      if (Slot* slot = cell.Get())
        slot->Object().SetPosition(gather ? home - home * k : home * k);
    co_await engine::NextFrame{};
  } while (t < 1.0f);
}

// Trades chip c of holder h for the chip of another holder, so that neither cell stands
// in a line afterwards. Only the two cells change colour, so a new line would have to
// run through one of them: each trade takes h out of the lines and puts no cell in.
void BreakLine(SlotForChip& h, const std::vector<SlotForChip*>& holders, ChipAnimator& animator) {
  Chip* c = h.GetChip();
  const int n = static_cast<int>(holders.size());
  const int start = animator.World().random.Range(0, n);
  for (int k = 0; k < n; ++k) {
    SlotForChip* other = holders[static_cast<size_t>((start + k) % n)];
    Chip* o = other->GetChip();
    if (other == &h || !o || o->id == c->id)
      continue;
    // A trial in the records only, undone before the real exchange.
    h.SetChip(o);
    other->SetChip(c);
    const bool clear = !h.MatchAnaliz() && !other->MatchAnaliz();
    h.SetChip(c);
    other->SetChip(o);
    if (clear) {
      animator.SwapTwoItemNow(c, o);
      return;
    }
  }
}

// The holders whose chips the shuffle may exchange, in their fixed order: a Drop level's
// items stay where they are, so a shuffle never carries one away from its exit.
std::vector<SlotForChip*> ShuffledHolders(const engine::Scene& scene) {
  std::vector<SlotForChip*> holders = scene.FindObjectsOfType<SlotForChip>();
  std::erase_if(holders, [](const SlotForChip* h) {
    const Chip* c = h->GetChip();
    return c && c->chipType == ChipType::DropItem;
  });
  return holders;
}

// One round of exchanges over the holders in their fixed order.
void ExchangeRound(ChipAnimator& animator) {
  const std::vector<SlotForChip*> holders = ShuffledHolders(animator.World().scene);
  const int n = static_cast<int>(holders.size());
  for (int i = 0; i < n; ++i) {
    // Holder i is paired with one of 0 .. i - 2, never with its predecessor (holder 1
    // aside, which can only pair with 0).
    const int j = i <= 1 ? 0 : animator.World().random.Range(0, i - 1);
    animator.SwapTwoItemNow(holders[static_cast<size_t>(i)]->GetChip(),
                            holders[static_cast<size_t>(j)]->GetChip());
  }
  // Random exchanges alone seldom leave a large board without any line of three (with
  // six colours on 12 x 12, about one round in a thousand does); the lines they leave
  // are broken up here, so that a round usually suffices.
  for (SlotForChip* h : holders)
    if (h->GetChip() && h->MatchAnaliz())
      BreakLine(*h, holders, animator);
}

} // namespace

engine::Routine SessionAssistant::ShuffleRoutine() {
  // The event count at which the board was last examined.
  int32_t shuffleOrder = 0;
  const float delay = shuffleDelay;
  for (;;) {
    co_await Utils::WaitFor(
        World().time, [this]() { return CanIWait(); }, delay);
    // An ended level's board is gone: nothing is left to shuffle.
    if (shuffleOrder < eventCount && !play_.Ended()) {
      shuffleOrder = eventCount;
      co_await Shuffle(false);
      // A board that the shuffle could not mend is not shuffled again for the shuffle's
      // own rounds, only once something else has happened on it.
      if (shuffleGaveUp)
        shuffleOrder = eventCount;
    }
  }
}

engine::Routine SessionAssistant::Shuffle(bool f) {
  std::vector<Move> moves = FindMoves();
  if (!f && !moves.empty())
    co_return;
  shuffleGaveUp = false;
  isPlaying = false;
  // A new build mid-shuffle resets the session; this shuffle then leaves it alone.
  const ActivityCounters& activity = ActivityCounters::Current();
  const uint64_t board = activity.Board();

  CellPositions positions;
  for (Slot* slot : World().scene.FindObjectsOfType<Slot>())
    positions.emplace_back(slot, slot->Object().Position());

  co_await Fly(World().time, positions, true);
  if (activity.Board() != board)
    co_return;

  std::vector<Solution> solutions = FindSolutions();
  int32_t rounds = 0;
  while (f || moves.empty() || !solutions.empty()) {
    if (rounds == shuffleRoundLimit)
      World().log.Warning("Shuffle: no arrangement with a move and without a line after " +
                          std::to_string(rounds) + " rounds; dealing the chips new colours");
    if (rounds >= 2 * shuffleRoundLimit) {
      // Too few cells in a line for any move: the goal routine ends the level.
      World().log.Warning("Shuffle: no colours give this board a move; the level ends");
      shuffleGaveUp = true;
      play_.MarkStuck(PlayKey{});
      break;
    }
    ++rounds;
    f = false;
    // Each round of exchanges is a new event.
    MatchingCounter();
    if (rounds <= shuffleRoundLimit) {
      if (ChipAnimator* animator = ChipAnimator::main.Get())
        ExchangeRound(*animator);
    } else if (FieldAssistant* field = FieldAssistant::main.Get()) {
      match::RedealColours(*field);
    }
    co_await engine::NextFrame{};
    if (activity.Board() != board)
      co_return;
    moves = FindMoves();
    solutions = FindSolutions();
    co_await engine::NextFrame{};
    if (activity.Board() != board)
      co_return;
  }

  co_await Fly(World().time, std::move(positions), false);
  if (activity.Board() != board)
    co_return;
  // A level that ended meanwhile stays ended: only a new level start plays again.
  if (!play_.Ended())
    isPlaying = true;
}

} // namespace chipfall
