/*
 * Moves and releases holds and keeps the counts they raise. Each hold carries the board generation
 * it was taken on, and Lower compares that with the current generation before it touches a count.
 */
#include "game/board/activity.hpp"

#include <cassert>
#include <utility>

namespace chipfall {

ActivityHold::ActivityHold(ActivityHold&& other) noexcept
    : owner_(std::exchange(other.owner_, nullptr)), kind_(other.kind_), board_(other.board_) {}

ActivityHold& ActivityHold::operator=(ActivityHold&& other) noexcept {
  if (this != &other) {
    // The unit already held goes back first; overwriting owner_ would leave its count raised until
    // the next Reset.
    Release();
    owner_ = std::exchange(other.owner_, nullptr);
    kind_ = other.kind_;
    board_ = other.board_;
  }
  return *this;
}

void ActivityHold::Release() {
  if (ActivityCounters* owner = std::exchange(owner_, nullptr))
    owner->Lower(kind_, board_);
}

ActivityHold ActivityCounters::Hold(Activity kind) {
  ++counts_[static_cast<int>(kind)];
  return ActivityHold(this, kind, board_);
}

void ActivityCounters::Lower(Activity kind, uint64_t board) {
  if (board != board_)
    return;
  int32_t& count = counts_[static_cast<int>(kind)];
  --count;
  assert(count >= 0 && "an activity count went below zero");
}

void ActivityCounters::Reset() {
  counts_[0] = counts_[1] = counts_[2] = 0;
  ++board_;
}

} // namespace chipfall
