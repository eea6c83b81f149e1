/*
 * Maps a star to its score field in a level profile; the one-argument form hands the current
 * profile to the other, which does the null check.
 */
#include "game/ui/star_type.hpp"

#include "game/level/level_profile.hpp"

namespace chipfall {

int32_t StarScore(StarType star, const LevelProfile* profile) {
  if (!profile)
    return 0;
  switch (star) {
  case StarType::First:
    return profile->firstStarScore;
  case StarType::Second:
    return profile->secondStarScore;
  case StarType::Third:
    return profile->thirdStarScore;
  }
  return 0;
}

int32_t StarScore(StarType star) { return StarScore(star, LevelProfile::main.get()); }

} // namespace chipfall
