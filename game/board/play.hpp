#pragma once

#include "game/board/module.hpp"

#include "game/level/level_profile.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace chipfall {

class Goal;
class SessionAssistant;
struct PlayWriterForTests;

// Only the session spends, refunds and grants a play's budget and changes its score;
// this key is how the budget and the score tell (tests have a writer of their own).
class PlayKey {
  friend class SessionAssistant;
  friend struct PlayWriterForTests;
  PlayKey() = default;
};

// What runs out in a play: the moves, or the seconds of the clock.
enum class BudgetKind : uint8_t { Moves, Time };

// The moves and the seconds of a play. Both are counted whatever the kind (a kept swap
// spends a move on a Timer level too); the kind says which one ends the play. A play
// hands out its own budget to change only for a PlayKey.
class Budget {
public:
  Budget() = default;
  Budget(BudgetKind kind, int32_t moves, float seconds) : kind_(kind), moves_(moves), seconds_(seconds) {}

  BudgetKind Kind() const { return kind_; }
  int32_t Moves() const { return moves_; }
  float Seconds() const { return seconds_; }
  // Whether the budget still allows a move.
  bool Left() const { return kind_ == BudgetKind::Time ? seconds_ > 0.0f : moves_ > 0; }

  void Spend(int32_t moves) { moves_ -= moves; }
  void Refund(int32_t moves) { moves_ += moves; }
  void Grant(int32_t moves) { moves_ += moves; }
  void GrantSeconds(float seconds) { seconds_ += seconds; }
  // The clock's own steps, and its start.
  void SetSeconds(float seconds) { seconds_ = seconds; }

private:
  BudgetKind kind_ = BudgetKind::Moves;
  int32_t moves_ = 0;
  float seconds_ = 0.0f;
};

// What happened in a play, in the order it happened.
enum class PlayEventKind : uint8_t {
  SwapKept,         // the player's swap stayed (a line, or the switch booster let it)
  SwapUndone,       // the player's swap slid back
  PowerupsCombined, // two power-ups swapped into each other
  MovesSpent,       // value: the moves
  MoveRefunded,     // the switch booster gave its move back
  MovesGranted,     // value: the moves (the out-of-moves offer)
  TimeGranted,      // value: whole seconds (the out-of-time offer)
  PointsScored,     // value: the points
  MatchResolved,    // a line was resolved; value: its length
  BoardEvent,       // the event stamp grew; value: the new stamp
  BoosterUsed,      // a booster acted on the board
  LevelWon,
  LevelLost,
  ItemEntered,  // a generator let a Drop level's item in
  ItemLeft,     // an item left the board at an exit
  ChipTaken,    // a chip left the board for good; value: its colour id
  PowerupTaken, // a power-up went off or was combined; value: its Powerup
  BlockerTaken, // a blocker lost its last level
};

// What the play has taken off the board so far, as the session counted it: the chips of
// each colour id, the power-ups of each Powerup and the blockers cleared. What goes in
// the burn of the moves left at the end is not counted.
struct TakenPieces {
  std::array<int32_t, 6> colours{};
  std::array<int32_t, 3> powerups{};
  int32_t blockers = 0;
};

struct PlayEvent {
  PlayEventKind kind;
  int32_t value = 0;
  // The frame it happened in (engine::Time::frameCount).
  long frame = 0;
};

// One play of a level, made by the session at each level start: the level (read only),
// its targets, which share one budget, the budget, the score, and what has happened so
// far. Everyone reads it; only the session writes the budget and the score.
class Play {
public:
  Play() = default;
  Play(std::shared_ptr<const LevelProfile> level, std::vector<const Goal*> targets, Budget budget)
      : level_(std::move(level)), targets_(std::move(targets)), budget_(budget) {}

  // None before the first level.
  const LevelProfile* Level() const { return level_.get(); }
  const std::vector<const Goal*>& Targets() const { return targets_; }

  const Budget& budget() const { return budget_; }
  Budget& budget(PlayKey) { return budget_; }

  // Play starts on the built board: the level and the targets it is played for, the
  // clock at its start and the score at 0 (the moves and what happened stay).
  void Begin(PlayKey, std::shared_ptr<const LevelProfile> level, std::vector<const Goal*> targets,
             BudgetKind kind, float seconds) {
    level_ = std::move(level);
    targets_ = std::move(targets);
    budget_ = Budget(kind, budget_.Moves(), seconds);
    score_ = 0;
    stuck_ = false;
    ended_ = false;
    closing_ = false;
    taken_ = {};
  }

  // The end of the play, decided once: no move can ever be made on the board (the
  // shuffle found no arrangement and no colours with one), or the win or lose page was
  // shown. From then on no swap is taken, and after the page nothing plays on.
  bool Stuck() const { return stuck_; }
  bool Ended() const { return ended_; }
  bool Ending() const { return stuck_ || ended_; }
  void MarkStuck(PlayKey) { stuck_ = true; }
  void MarkEnded(PlayKey) { ended_ = true; }

  // The level's end has begun: the burn of the moves left or the setting off of the
  // power-ups left. What leaves the board from then on is not taken by the player.
  bool Closing() const { return closing_; }
  void MarkClosing(PlayKey) { closing_ = true; }

  const TakenPieces& Taken() const { return taken_; }
  // Counts one piece of a ChipTaken, PowerupTaken or BlockerTaken event.
  void Take(PlayKey, PlayEventKind kind, int32_t value) {
    const auto at = static_cast<size_t>(value);
    if (kind == PlayEventKind::ChipTaken && at < taken_.colours.size())
      ++taken_.colours[at];
    else if (kind == PlayEventKind::PowerupTaken && at < taken_.powerups.size())
      ++taken_.powerups[at];
    else if (kind == PlayEventKind::BlockerTaken)
      ++taken_.blockers;
  }

  int32_t Score() const { return score_; }
  void AddScore(PlayKey, int32_t points) { score_ += points; }
  void ResetScore(PlayKey) { score_ = 0; }

  // Anyone may say what happened; nobody may change what was said.
  void Record(PlayEventKind kind, int32_t value, long frame) { events_.push_back({kind, value, frame}); }
  const std::vector<PlayEvent>& Events() const { return events_; }
  // The events after the first `seen` (a reader keeps the count it has seen).
  std::span<const PlayEvent> EventsSince(size_t seen) const {
    return seen < events_.size() ? std::span<const PlayEvent>(events_).subspan(seen)
                                 : std::span<const PlayEvent>();
  }

private:
  std::shared_ptr<const LevelProfile> level_;
  std::vector<const Goal*> targets_;
  Budget budget_;
  int32_t score_ = 0;
  bool stuck_ = false;
  bool ended_ = false;
  bool closing_ = false;
  TakenPieces taken_;
  std::vector<PlayEvent> events_;
};

} // namespace chipfall
