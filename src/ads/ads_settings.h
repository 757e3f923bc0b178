// The advertising settings read from content/ads.json: the mode, the cap and its period, and the
// ad network's application key.
#pragma once

#include <string>
#include <string_view>

#include "game/content_errors.h"

namespace manifesto {

inline constexpr std::string_view kAdsFile = "ads.json";

struct AdsSettings {
  // The ad network's own SDK when true, the cross-network advertising layer when false.
  bool isDirectSdk = true;
  // Rewarded advertisements allowed per period.
  int maxViewsForRewarded = 5;
  // Seconds, counted from the first rewarded advertisement of a series.
  int rewardedAdsTimePeriod = 14400;
  // The ad network's application key: 48 lowercase hexadecimal characters. It belongs to the
  // game's ad-network account, so it is never written to the log.
  std::string appKey;
};

bool IsAppKey(std::string_view key);

// A missing file, field or a value out of range is reported to `errors`; the defaults stand for it.
AdsSettings LoadAdsSettings(const std::string& contentDir, ContentErrors& errors);

}  // namespace manifesto
