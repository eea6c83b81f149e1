#pragma once

#include "game/platform/module.hpp"

#include <any>
#include <functional>

namespace chipfall {

// The kinds of advertisement the Java service shows; the numbers cross to Java as they are.
enum class AdsType {
  AT_Banner_Top = 1,
  AT_Banner_Bottom = 2,
  AT_Interstitial = 3,
  AT_RewardVideo = 4,
  AT_Native = 5,
  AT_FullScreenVideo = 6,
};

// "AT_Banner_Bottom"; "AdsType(?)" for a number of no kind.
const char* AdsTypeName(AdsType type);

// The statuses of the service's replies (misspellings included: they are the service's names).
enum class CallBackStatus {
  CALL_SUCCESS = 1,
  CALL_FALIED = 2,
  CALL_SURE = 3,
  CALL_CANCEL = 4,
  CALL_GO = 5,
  CALL_LOADFALIED = 6,
  CALL_ERROR = 7,
  CALL_AD_SHOW = 8,
  CALL_AD_CLICK = 9,
  CALL_AD_LOADED = 10,
  CALL_START = 11,
  CALL_UPDATE = 12,
  CALL_INVALID = 13,
  CALL_SKIPPED = 14,
  CALL_CLOSE = 15,
};

// A pending request's callback: the reply's data (for an advertisement its type, an int)
// and status.
using PlatformCallBack = std::function<void(const std::any& data, CallBackStatus status)>;

} // namespace chipfall
