#include "app/bot/policies.hpp"

#include "engine/core/random.hpp"
#include "engine/runtime.hpp"
#include "game/board/block.hpp"
#include "game/board/chip.hpp"
#include "game/board/field_assistant.hpp"
#include "game/board/slot.hpp"
#include "game/goals/goal_registry.hpp"
#include "game/level/utils.hpp"
#include "game/match/move.hpp"
#include "game/session/session_assistant.hpp"

#include <array>
#include <vector>

namespace chipfall::app {

namespace {

constexpr std::array kPolicies = {Policy::Greedy, Policy::Random, Policy::Smart};

// Keeps the bot's draws apart from the game's, which uses the play's seed as it stands.
constexpr uint64_t kBotStream = 0x9E3779B97F4A7C15ull;

// What the smart policy adds to a move's `potencial`: the order is what a careful
// player follows (a combination beats a power-up made, which beats the goal's cells,
// which beat plain points).
constexpr int kCombination = 100000;
constexpr int kMakesColourOrCrossBomb = 500;
constexpr int kMakesBomb = 250;
constexpr int kSetsOffPowerup = 150;
constexpr int kPerBlockerHit = 40;

// Neither a plain chip nor a Drop level's item.
bool IsPowerup(const Chip* chip) {
  return chip && chip->chipType != ChipType::SimpleChip && chip->chipType != ChipType::DropItem;
}

const Chip* ChipAt(const FieldAssistant& field, int x, int y) {
  const Slot* slot = field.GetSlot(x, y);
  return slot ? slot->GetChip() : nullptr;
}

// The cells a move's better match would clear: its analysed cell and the runs of the
// lines that qualify.
std::vector<std::pair<int, int>> LineCells(const Solution& s) {
  std::vector<std::pair<int, int>> cells{{s.x, s.y}};
  if (s.h)
    for (int dx = -s.negH; dx <= s.posH; ++dx)
      if (dx != 0)
        cells.emplace_back(s.x + dx, s.y);
  if (s.v)
    for (int dy = -s.negV; dy <= s.posV; ++dy)
      if (dy != 0)
        cells.emplace_back(s.x, s.y + dy);
  return cells;
}

int SmartRating(const Move& move, const FieldAssistant& field, const std::vector<const Goal*>& targets) {
  const Chip* a = ChipAt(field, move.fromX, move.fromY);
  const Chip* b = ChipAt(field, move.toX, move.toY);
  if (IsPowerup(a) && IsPowerup(b))
    return kCombination + a->GetPotencial() + b->GetPotencial();
  int rating = move.potencial;
  if (!move.solution)
    return rating;
  const Solution& s = *move.solution;
  if (s.count >= 5)
    rating += kMakesColourOrCrossBomb;
  else if (s.count == 4)
    rating += kMakesBomb;
  if (IsPowerup(a) || IsPowerup(b))
    rating += kSetsOffPowerup;
  for (const Goal* goal : targets)
    rating += goal->LineWeight(s.id, s.count);
  for (const auto& [x, y] : LineCells(s)) {
    const Slot* slot = field.GetSlot(x, y);
    if (!slot)
      continue;
    for (const Goal* goal : targets)
      rating += goal->CellWeight(*slot);
    for (Side side : Utils::straightSides)
      if (const Slot* near = (*slot)[side]; near && near->GetBlock())
        rating += kPerBlockerHit;
  }
  return rating;
}

class BotPlayer final : public Player {
public:
  BotPlayer(Policy policy, const LevelProfile& level, uint64_t seed)
      : policy_(policy), targets_(GoalRegistry::TargetsOf(level)), random_(seed ^ kBotStream) {}

  PlannedSwap Choose(const FieldAssistant& field, int) override {
    if (GoalEndsPlay(field))
      return {};
    const std::vector<Move> moves = LookForMoves();
    if (moves.empty())
      return {};
    return MoveSwap(field, moves[Pick(moves, field)]);
  }

private:
  // Once play is over but for the burn of the moves left, a player watches.
  bool GoalEndsPlay(const FieldAssistant& field) const {
    const SessionAssistant* session = SessionAssistant::main.Get();
    if (!session)
      return true;
    return AllCompleted(session->play(), field.World().scene);
  }

  size_t Pick(const std::vector<Move>& moves, const FieldAssistant& field) {
    if (policy_ == Policy::Random)
      return Draw(moves.size());
    // The best rating; a tie goes to a random one of the best.
    std::vector<size_t> best;
    int top = 0;
    for (size_t i = 0; i < moves.size(); ++i) {
      const int rating =
          policy_ == Policy::Smart ? SmartRating(moves[i], field, targets_) : moves[i].potencial;
      if (best.empty() || rating > top) {
        best.assign(1, i);
        top = rating;
      } else if (rating == top) {
        best.push_back(i);
      }
    }
    return best[Draw(best.size())];
  }

  size_t Draw(size_t n) { return static_cast<size_t>(random_.Range(0, static_cast<int>(n))); }

  Policy policy_;
  // The level's goals, which weigh the cells a move clears.
  std::vector<const Goal*> targets_;
  engine::Random random_;
};

} // namespace

const char* PolicyName(Policy policy) {
  switch (policy) {
  case Policy::Greedy:
    return "greedy";
  case Policy::Random:
    return "random";
  case Policy::Smart:
    return "smart";
  }
  return "?";
}

std::optional<Policy> PolicyByName(const std::string& name) {
  for (Policy policy : kPolicies)
    if (name == PolicyName(policy))
      return policy;
  return std::nullopt;
}

std::span<const Policy> AllPolicies() { return kPolicies; }

std::unique_ptr<Player> MakeBotPlayer(Policy policy, const LevelProfile& level, uint64_t seed) {
  return std::make_unique<BotPlayer>(policy, level, seed);
}

} // namespace chipfall::app
