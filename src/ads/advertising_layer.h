// The cross-network advertising layer as the layer mode drives it: it loads and shows rewarded
// advertisements and reports how each ended through events raised on the main thread.
#pragma once

#include "platform/event.h"

namespace manifesto {

class AdvertisingLayer {
 public:
  virtual ~AdvertisingLayer() = default;
  virtual void LoadRewarded() = 0;
  virtual bool IsRewardedLoaded() = 0;
  virtual void ShowRewarded() = 0;

  Event<> rewardedCompleted;
  Event<> rewardedSkipped;
};

}  // namespace manifesto
