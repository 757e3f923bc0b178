// An ad network as the ad manager owns it: the SDK face that direct mode drives and the
// advertising-layer face that layer mode drives.
#pragma once

#include "ads/advertising_layer.h"
#include "ads/rewarded_video_sdk.h"

namespace manifesto {

class AdNetwork : public RewardedVideoSdk, public AdvertisingLayer {};

}  // namespace manifesto
