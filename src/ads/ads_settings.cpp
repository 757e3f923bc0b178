/*
 * Reads the advertising settings as all or nothing: one field that fails gives the defaults for
 * every field.
 */
#include "ads/ads_settings.h"

#include <algorithm>

#include "game/content_reader.h"
#include "platform/content_path.h"

namespace manifesto {

bool IsAppKey(std::string_view key) {
  return key.size() == 48 &&
         std::ranges::all_of(key, [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

AdsSettings LoadAdsSettings(const std::string& contentDir, ContentErrors& errors) {
  AdsSettings settings;
  const nlohmann::json json = ReadContentFile(ResolveContentPath(contentDir, std::string(kAdsFile)), kAdsFile, errors);
  if (json.is_discarded()) return settings;
  if (!json.is_object()) {
    errors.Add(kAdsFile, "-", "must be an object of settings");
    return settings;
  }
  const ContentRecord record(json, kAdsFile, "ads", errors);
  // Filled apart from `settings`, so values read before a failing field are dropped: a cap of 10
  // followed by a period of 0 still returns the default cap of 5.
  AdsSettings read;
  std::string key;
  // A period beyond 30 days is a typing error rather than a setting.
  const bool complete = record.Read("isDirectSdk", read.isDirectSdk) &&
                        record.Read("maxViewsForRewarded", read.maxViewsForRewarded, 1, 1000) &&
                        record.Read("rewardedAdsTimePeriod", read.rewardedAdsTimePeriod, 1, 2592000) &&
                        record.Read("appKey", key);
  if (!complete) return settings;
  if (!IsAppKey(key)) {
    // The message states the rule without the rejected text, as the key must stay out of the log.
    record.Error("appKey is not 48 lowercase hexadecimal characters");
    return settings;
  }
  read.appKey = std::move(key);
  return read;
}

}  // namespace manifesto
