#pragma once

#include "game/board/module.hpp"

#include "engine/runtime_local.hpp"

#include <cstdint>

namespace chipfall {

// What holds the board's moving parts back from each other: swaps animating, chips and
// effects being destroyed, chips in motion. The quiet tests of SessionState read
// these counts.
enum class Activity { Animate, Matching, Gravity };

class ActivityCounters;

// One unit of an activity, raised when taken and lowered once when released or
// destroyed. A hold taken on a board that has since gone (removed, or a new one built
// and the counters reset) lowers nothing: the counts it raised are already gone.
// Movable; a copy (a component cloned from a template) holds nothing.
class ActivityHold {
public:
  ActivityHold() = default;
  ActivityHold(const ActivityHold&) noexcept {}
  ActivityHold& operator=(const ActivityHold&) = delete;
  ActivityHold(ActivityHold&& other) noexcept;
  ActivityHold& operator=(ActivityHold&& other) noexcept;
  ~ActivityHold() { Release(); }

  bool Held() const { return owner_ != nullptr; }
  void Release();

private:
  friend class ActivityCounters;
  ActivityHold(ActivityCounters* owner, Activity kind, uint64_t board)
      : owner_(owner), kind_(kind), board_(board) {}

  ActivityCounters* owner_ = nullptr;
  Activity kind_ = Activity::Animate;
  uint64_t board_ = 0;
};

// The runtime's activity counts, and the generation of the board they count on.
class ActivityCounters {
public:
  // The counters of the runtime current on this thread.
  static ActivityCounters& Current() { return *current_; }

  int32_t Count(Activity kind) const { return counts_[static_cast<int>(kind)]; }

  // Who may act now (the session's quiet tests): a swap, a match, a fall, the idle
  // routines.
  bool CanIAnimate() const { return Count(Activity::Gravity) == 0 && Count(Activity::Matching) == 0; }
  bool CanIMatch() const { return Count(Activity::Animate) == 0 && Count(Activity::Gravity) == 0; }
  bool CanIGravity() const {
    return (Count(Activity::Animate) == 0 && Count(Activity::Matching) == 0) || Count(Activity::Gravity) > 0;
  }
  bool CanIWait() const { return CanIAnimate() && Count(Activity::Animate) == 0; }
  [[nodiscard]] ActivityHold Hold(Activity kind);

  // The board generation: it grows when the board is removed and when the counts start
  // again from zero, so that what was counted before can tell its board has gone.
  uint64_t Board() const { return board_; }
  void BoardRemoved() { ++board_; }
  // Every count back to 0, for a new board.
  void Reset();

private:
  friend class ActivityHold;
  void Lower(Activity kind, uint64_t board);

  int32_t counts_[3] = {0, 0, 0};
  uint64_t board_ = 0;

  static inline engine::RuntimeLocal<ActivityCounters> current_;
};

} // namespace chipfall
