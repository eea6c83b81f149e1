/*
 * Spells an advertisement kind as its enumerator's name; the switch has no default, so a number
 * outside the enumeration drops through to the placeholder text.
 */
#include "game/platform/ads_type.hpp"

namespace chipfall {

const char* AdsTypeName(AdsType type) {
  switch (type) {
  case AdsType::AT_Banner_Top:
    return "AT_Banner_Top";
  case AdsType::AT_Banner_Bottom:
    return "AT_Banner_Bottom";
  case AdsType::AT_Interstitial:
    return "AT_Interstitial";
  case AdsType::AT_RewardVideo:
    return "AT_RewardVideo";
  case AdsType::AT_Native:
    return "AT_Native";
  case AdsType::AT_FullScreenVideo:
    return "AT_FullScreenVideo";
  }
  return "AdsType(?)";
}

} // namespace chipfall
