#pragma once

#include "game/level/level_profile.hpp"
#include "game/level/side.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace chipfall {
class Chip;
class FieldAssistant;
struct Move;
} // namespace chipfall

namespace chipfall::app {

// A swap a player asks for: the chip and the side it goes to. No chip: wait a frame.
struct PlannedSwap {
  Chip* chip = nullptr;
  Side side = Side::Null;
};

// The moves match::FindMoves lists, searched without a trace: its virtual swaps wake the
// cells around them, and a woken cell's next reaction draws from the game's random
// source, so the search puts every cell's sleep back. A player that looks for moves
// this way plays exactly as the runner repeats it with the same swaps.
std::vector<Move> LookForMoves();

// The swap that makes the move: the chip in its first cell towards the second.
PlannedSwap MoveSwap(const FieldAssistant& field, const Move& move);

// Who makes the moves of a headless play. Asked once per frame while the board is at
// rest; what it asks for goes through Chip::Swap, the path a drag takes.
class Player {
public:
  virtual ~Player() = default;
  // `restFrames`: how long the board has been at rest (kRestFrames or more).
  virtual PlannedSwap Choose(const FieldAssistant& field, int restFrames) = 0;
};

// Frames the board must stay at rest before a player may move: the goal routines and
// the combination effects act on the first still frames, so they get those.
inline constexpr int kRestFrames = 20;
// The frames one play may take before it counts as never ending: ten minutes of play.
inline constexpr long kPlayFrameCap = 36000;

// How a headless play went.
struct PlayOutcome {
  // The swaps asked for (kept or slid back), as `chipfall run --swap` takes them:
  // "X,Y,SIDE@FRAME", so that the play can be repeated by the runner with the same seed.
  std::vector<std::string> swaps;
  long frames = 0;    // frames stepped
  bool ended = false; // the level ended on its own (its board gone)
  bool won = false;   // ... with the win page
  // The session at the end.
  int32_t score = 0;
  int32_t movesCount = 0;
  float timeLeft = 0.0f;
  int32_t eventCount = 0;
  // Moves (Timer: seconds) left when the goal was first met: the first star's score on
  // a Score or Timer level, the last jelly gone on a Jelly level. None if it never was.
  std::optional<double> leftAtGoal;
  // For each of the play's targets in their order: whether it was met at some frame.
  std::vector<bool> targetsMet;
  // Every broken rule seen, each with its frame; a play with none is sound.
  std::vector<std::string> faults;

  bool operator==(const PlayOutcome&) const = default;
};

// Plays the level in a fresh runtime seeded with `seed` on the calling thread: the level
// starts as the runner starts it, a "no more moves" or "no more time" offer is turned
// down at once (so a loss is a loss), and whenever the board has rested kRestFrames the
// player may swap. Checked on the way: the rules of a resting board each time it comes to
// rest, no error in the log, counters that come back to 0, a board at rest that keeps a
// move (the shuffle's job), and an end within `frameCap` frames. The play stops at the
// end of the level or at the first of these that fails for good.
PlayOutcome PlayHeadless(const LevelProfile& level, uint64_t seed, Player& player,
                         long frameCap = kPlayFrameCap);

// The runner's command that repeats the play: "chipfall run FILE --seed S --give-up
// --frames F --swap ...".
std::string ReplayCommand(const std::string& levelFile, uint64_t seed, const PlayOutcome& outcome);

} // namespace chipfall::app
