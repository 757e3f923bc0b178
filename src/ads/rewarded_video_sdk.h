// The ad network's own SDK as the direct mode drives it: rewarded videos only. Its listener's
// callbacks may arrive on any thread, so a listener only sets flags.
#pragma once

#include <string>

namespace manifesto {

class RewardedVideoListener {
 public:
  virtual ~RewardedVideoListener() = default;
  virtual void OnRewardedVideoOpened() {}
  virtual void OnRewardedVideoClosed() {}
  virtual void OnRewardedVideoAvailabilityChanged(bool /*available*/) {}
  // The video was watched to its end: the player earns the reward.
  virtual void OnRewardedVideoFinished() {}
  virtual void OnRewardedVideoShowFailed(const std::string& /*reason*/) {}
};

class RewardedVideoSdk {
 public:
  virtual ~RewardedVideoSdk() = default;
  virtual void SetLogLevelNone() = 0;
  // `consent` is the player's consent to personalised advertising, given without a dialog.
  virtual void Init(const std::string& appKey, bool consent) = 0;
  // Null stops the callbacks; once it returns, none is running any more.
  virtual void SetRewardedVideoListener(RewardedVideoListener* listener) = 0;
  virtual bool IsRewardedVideoAvailable() = 0;
  virtual void ShowRewardedVideo() = 0;
};

// What the platform's advertising-tracking permission callback reports.
enum class TrackingAuthorization { NotDetermined, Restricted, Denied, Authorized };

}  // namespace manifesto
