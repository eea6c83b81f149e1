#include "tests/soak/soak_play.hpp"

#include "game/board/field_assistant.hpp"
#include "game/board/slot.hpp"
#include "game/level/side.hpp"
#include "game/match/move.hpp"

#include <random>

namespace chipfall::soak {

namespace {

// How long a board without a move rests before the next swap: longer than the shuffle's
// delay (SessionAssistant::shuffleDelay), so that the shuffle gets its turn.
constexpr int kNoMoveRestFrames = 120;

constexpr Side kSides[] = {Side::Top, Side::Bottom, Side::Right, Side::Left};

// A random chip towards a random side: most such swaps slide back, which is a path of
// its own worth soaking.
app::PlannedSwap AnySwap(const FieldAssistant& field, std::mt19937& pick) {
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
app::PlannedSwap NextSwap(const FieldAssistant& field, std::mt19937& pick, int restFrames) {
  const std::vector<Move> moves = app::LookForMoves();
  if (moves.empty() && restFrames < kNoMoveRestFrames)
    return {};
  if (!moves.empty() && std::uniform_int_distribution<int>(0, 1)(pick) == 0) {
    return app::MoveSwap(field, moves[std::uniform_int_distribution<size_t>(0, moves.size() - 1)(pick)]);
  }
  return AnySwap(field, pick);
}

// The soak's player: a swap that makes a line or a random one, from its own generator.
class SoakPlayer final : public app::Player {
public:
  explicit SoakPlayer(unsigned seed) : pick_(seed) {}
  app::PlannedSwap Choose(const FieldAssistant& field, int restFrames) override {
    return NextSwap(field, pick_, restFrames);
  }

private:
  std::mt19937 pick_;
};

} // namespace

SoakOutcome PlaySoak(const LevelProfile& level, unsigned seed, long frameCap) {
  SoakPlayer player(seed);
  return app::PlayHeadless(level, seed, player, frameCap);
}

} // namespace chipfall::soak
