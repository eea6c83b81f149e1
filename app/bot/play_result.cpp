/*
 * Boils a finished play down to the few numbers a report keeps, with the stars worked out first.
 */
#include "app/bot/play_result.hpp"

#include <algorithm>

namespace chipfall::app {

int PlayStars(const LevelProfile& level, const PlayOutcome& play) {
  if (!play.won)
    return 0;
  // Each threshold reached adds 1: a score of 500 against 300, 450 and 600 gives 2 stars.
  return (play.score >= level.firstStarScore) + (play.score >= level.secondStarScore) +
         (play.score >= level.thirdStarScore);
}

PlayResult ResultOf(const LevelProfile& level, const PlayOutcome& play) {
  PlayResult result;
  result.won = play.won;
  result.stars = static_cast<uint8_t>(PlayStars(level, play));
  result.score = play.score;
  result.frames = static_cast<int32_t>(play.frames);
  if (play.won)
    result.leftAtWin = play.leftAtGoal;
  // Stops at 64 targets, as a wider shift would be undefined; targets 0 and 2 met give 5.
  for (size_t i = 0; i < std::min(play.targetsMet.size(), kCountedTargets); ++i)
    if (play.targetsMet[i])
      result.targetsMet |= uint64_t{1} << i;
  return result;
}

} // namespace chipfall::app
