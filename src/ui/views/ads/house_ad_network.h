// The desktop's ad network: it serves the house advertisement (house_ad_screen.h) through both
// faces. As a phone network does, the SDK face calls its listener on a thread of its own, and the
// layer face raises its events on the main thread. An advertisement is ready a moment after the
// SDK starts or the layer is asked to load, and again a moment after one has played.
#pragma once

#include <mutex>
#include <thread>

#include "ads/ad_network.h"

namespace manifesto {

class HouseAdScreen;

class HouseAdNetwork final : public AdNetwork {
 public:
  // Real seconds an advertisement takes to load.
  static constexpr double kLoadSeconds = 0.5;

  // The screen must outlive every advertisement the network shows.
  explicit HouseAdNetwork(HouseAdScreen& screen);
  ~HouseAdNetwork() override;

  void SetLogLevelNone() override {}
  void Init(const std::string& appKey, bool consent) override;
  void SetRewardedVideoListener(RewardedVideoListener* listener) override;
  bool IsRewardedVideoAvailable() override;
  void ShowRewardedVideo() override;

  void LoadRewarded() override;
  bool IsRewardedLoaded() override;
  void ShowRewarded() override;

 private:
  enum class Face { Sdk, Layer };

  bool Ready();
  void StartLoading();
  void Show(Face face);
  void Ended(Face face, bool watchedToEnd);
  double RealNow() const;

  HouseAdScreen& screen_;
  bool initialized_ = false;
  bool loading_ = false;
  double loadedAt_ = 0;
  std::thread callbackThread_;
  // Held while a callback runs, so a listener that is taken away is never called afterwards.
  std::mutex listenerMutex_;
  RewardedVideoListener* listener_ = nullptr;
};

}  // namespace manifesto
