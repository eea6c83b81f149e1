/*
 * Turns the play's event log into the decision whether a generator lets in an item: Reset takes
 * the limits from the level, and ItemDue first adds the events logged since its last reading to
 * running totals.
 */
#include "game/board/drop_items.hpp"

#include "game/board/play.hpp"
#include "game/level/level_profile.hpp"

#include <algorithm>

namespace chipfall {

int32_t ItemsBroughtDown(const Play& play) {
  return static_cast<int32_t>(
      std::count_if(play.Events().begin(), play.Events().end(),
                    [](const PlayEvent& e) { return e.kind == PlayEventKind::ItemLeft; }));
}

void DropSchedule::Reset(const LevelProfile* level) {
  *this = DropSchedule{};
  // The cleared schedule has wanted_ at 0, so ItemDue answers false without reading the play.
  if (!level)
    return;
  const auto value = [&](const char* key) {
    const auto it = level->goalValues.find(key);
    return it == level->goalValues.end() ? 0 : it->second;
  };
  wanted_ = value(drop_keys::kCount);
  most_ = value(drop_keys::kOnBoard);
  every_ = value(drop_keys::kEvery);
  for (int y = 0; y < level->height; ++y)
    for (int x = 0; x < level->width; ++x)
      placed_ += level->GetSlot(x, y) && level->GetDrop(x, y) ? 1 : 0;
  // Placed items count as just come; without any the first item need not wait.
  lastEntry_ = placed_ > 0 ? 0 : -every_;
}

void DropSchedule::Read(const Play& play) {
  for (const PlayEvent& e : play.EventsSince(seen_)) {
    if (e.kind == PlayEventKind::MovesSpent)
      spent_ += e.value;
    else if (e.kind == PlayEventKind::ItemEntered) {
      ++entered_;
      // Taken in log order, so moves logged after the entry count towards the next wait.
      lastEntry_ = spent_;
    } else if (e.kind == PlayEventKind::ItemLeft)
      ++left_;
  }
  seen_ = play.Events().size();
}

bool DropSchedule::ItemDue(const Play& play) {
  if (wanted_ <= 0)
    return false;
  Read(play);
  // With every_ at 3 and the last entry at 4 spent moves, the next item waits until 7.
  return placed_ + entered_ < wanted_ && placed_ + entered_ - left_ < most_ && spent_ >= lastEntry_ + every_;
}

} // namespace chipfall
